#pragma once

#include <QString>

#include <exception>

namespace veyl {

// What kind of failure an error is, independent of its C++ type name: the
// label of a report whose stack has no usable symbols is built from it.
enum class VeylErrorCategory {
    index,
    range,
    argument,
    unimplemented,
    unsupported,
    state,
    concurrentModification,
    type,
    noSuchMethod,
    assertion,
    outOfMemory,
    stackOverflow,
    format,
    timeout,
    error,
    exception,
    object,
};

// A caught failure as the error reporting sees it: the run-time type's name,
// its category and its text. The text is shown in the error box; it never
// enters a report.
struct VeylCaughtError {
    QString typeName;
    VeylErrorCategory category = VeylErrorCategory::object;
    QString message;

    // The failure behind the pointer (none gives an "Object" without text).
    static VeylCaughtError of(std::exception_ptr failure);
    // The failure being handled right now (inside a catch block or a
    // terminate handler); none when there is no such failure.
    static VeylCaughtError current();
    // A fatal message of the UI toolkit: its own kind of failed assertion.
    static VeylCaughtError fatalMessage(const QString& message);
};

// The stack of the calling thread as text, one frame a line:
// "#<n>      <function> (<module file name>)", skipping the given number of
// innermost frames. Functions the module does not export show as "???".
QString veylCurrentStack(int skip = 0);

} // namespace veyl
