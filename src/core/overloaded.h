#pragma once
// Visits a std::variant with one lambda per alternative:
// std::visit(TOverloaded{[](int) {...}, [](const QString &) {...}}, value).

template <class... Ts> struct TOverloaded : Ts...
{
    using Ts::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang 14).
template <class... Ts> TOverloaded(Ts...) -> TOverloaded<Ts...>;
