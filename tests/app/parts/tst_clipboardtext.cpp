// Whether the clipboard took a copy: read back, with the platform's warnings
// as the reason when it did not.

#include "clipboardtext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "refusingclipboard.h"

namespace {

// Takes every text, as a working clipboard does.
class TTakingClipboard : public TClipboardAccess
{
public:
    TTakingClipboard() { SetClipboardAccess(this); }
    ~TTakingClipboard() override { SetClipboardAccess(nullptr); }
    TTakingClipboard(const TTakingClipboard &) = delete;
    TTakingClipboard &operator=(const TTakingClipboard &) = delete;

    void SetText(const QString &text) override { m_text = text; }
    QString Text() const override { return m_text; }

private:
    QString m_text;
};

} // namespace

class TestClipboardText : public QObject
{
    Q_OBJECT

private slots:
    void systemClipboardTakesText();
    void takenText();
    void refusedWithTheWarningAsReason();
    void refusedWithoutAWord();
    void sameTextAlreadyThereCounts();
    void otherMessagesPassThrough();
};

void TestClipboardText::systemClipboardTakesText()
{
    // The offscreen platform keeps a clipboard of its own.
    const QString text = QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F10}\r\nsecond");
    const TClipboardResult result = PutTextOnClipboard(text);
    QVERIFY(result.Taken);
    QVERIFY(result.Reason.isEmpty());
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void TestClipboardText::takenText()
{
    const TTakingClipboard clipboard;
    const TClipboardResult result = PutTextOnClipboard(QStringLiteral("x"));
    QVERIFY(result.Taken);
    QCOMPARE(clipboard.Text(), QStringLiteral("x"));
}

void TestClipboardText::refusedWithTheWarningAsReason()
{
    const TRefusingClipboard clipboard;
    QTest::ignoreMessage(QtWarningMsg, TRefusingClipboard::NoSeatWarning);
    const TClipboardResult result = PutTextOnClipboard(QStringLiteral("new text"));
    QCOMPARE(clipboard.SetCalls(), 1);
    QVERIFY(!result.Taken);
    QCOMPARE(result.Reason, QString::fromLatin1(TRefusingClipboard::NoSeatWarning));
}

void TestClipboardText::refusedWithoutAWord()
{
    const TRefusingClipboard clipboard(false);
    const TClipboardResult result = PutTextOnClipboard(QStringLiteral("new text"));
    QVERIFY(!result.Taken);
    QVERIFY(result.Reason.isEmpty());
}

void TestClipboardText::sameTextAlreadyThereCounts()
{
    // A refused copy of what the clipboard holds anyway changes nothing: the
    // text is there to paste.
    const TRefusingClipboard clipboard(false, QStringLiteral("same"));
    QVERIFY(PutTextOnClipboard(QStringLiteral("same")).Taken);
}

void TestClipboardText::otherMessagesPassThrough()
{
    // A warning from before the copy is no reason for it; every warning
    // still reaches the handler that was there (here the test's, which
    // expects it).
    const TRefusingClipboard clipboard(false);
    QTest::ignoreMessage(QtWarningMsg, "earlier");
    qWarning("earlier");
    QCOMPARE(PutTextOnClipboard(QStringLiteral("x")).Reason, QString());
    QTest::ignoreMessage(QtWarningMsg, "later");
    qWarning("later");
}

QTEST_MAIN(TestClipboardText)
#include "tst_clipboardtext.moc"
