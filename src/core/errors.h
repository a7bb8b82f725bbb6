#pragma once
// The common base of the program's own errors: a runtime error that keeps
// its message as text for the user, so that an error box catches one type.
// what() carries the same message in UTF-8.

#include <QString>

#include <stdexcept>

class EQuorvaleError : public std::runtime_error
{
public:
    explicit EQuorvaleError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}

    QString Message() const { return m_message; }

private:
    QString m_message;
};
