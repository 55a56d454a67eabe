// Choosing entries of the plug-in table (ZPEntryPoints.def) by name while it expands. A bundle marks
// an entry with a macro of its own, `#define MY_SERVES_<name> ZP_YES`, and its ZP_ENTRY wraps the
// definition in ZP_WHEN(MY_SERVES_##name)(...): the definition stands for a marked entry and
// vanishes for every other. ZP_UNLESS is the reverse. An unmarked name is an undefined macro, which
// leaves the second of ZP_SELECT_BIT's arguments at 0; ZP_YES puts a 1 in its place.
#pragma once

#define ZP_YES ~, 1
#define ZP_SELECT_SECOND(first, second, ...) second
#define ZP_SELECT_SECOND_OF(...) ZP_SELECT_SECOND(__VA_ARGS__)
#define ZP_SELECT_BIT(...) ZP_SELECT_SECOND_OF(__VA_ARGS__, 0, ~)
#define ZP_SELECT_PASTE(a, b) a##b
#define ZP_SELECT_JOIN(a, b) ZP_SELECT_PASTE(a, b)

#define ZP_WHEN(mark) ZP_SELECT_JOIN(ZP_WHEN_, ZP_SELECT_BIT(mark))
#define ZP_WHEN_0(...)
#define ZP_WHEN_1(...) __VA_ARGS__
#define ZP_UNLESS(mark) ZP_SELECT_JOIN(ZP_UNLESS_, ZP_SELECT_BIT(mark))
#define ZP_UNLESS_0(...) __VA_ARGS__
#define ZP_UNLESS_1(...)

// An expanded entry's arguments without their parentheses, to pass on after others:
// Call(#name, ZP_UNPACK arguments).
#define ZP_UNPACK(...) __VA_ARGS__

// Uses the arguments an expanded entry takes and does not read.
template <typename... A> inline void ZPIgnore(const A&...) {}
