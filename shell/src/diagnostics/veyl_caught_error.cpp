#include "diagnostics/veyl_caught_error.h"

#include "document/veyl_field_error.h"
#include "store/veyl_store.h"

#include "errors/errors.h"

#include <QFileInfo>

#include <any>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <variant>

namespace veyl {

namespace {

QString demangled(const char* name)
{
    if (!name)
        return {};
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    const QString out = QString::fromUtf8(status == 0 && plain ? plain : name);
    std::free(plain);
    return out;
}

// The category of the failure being handled; the first that fits, most
// specific first (veyl's own errors before the standard ones they derive from).
VeylErrorCategory categoryOfCurrent()
{
    try {
        throw;
    } catch (const std::out_of_range&) {
        return VeylErrorCategory::index;
    } catch (const std::range_error&) {
        return VeylErrorCategory::range;
    } catch (const std::overflow_error&) {
        return VeylErrorCategory::range;
    } catch (const std::underflow_error&) {
        return VeylErrorCategory::range;
    } catch (const std::length_error&) {
        return VeylErrorCategory::range;
    } catch (const ArgumentError&) {
        return VeylErrorCategory::argument;
    } catch (const std::invalid_argument&) {
        return VeylErrorCategory::argument;
    } catch (const StateError&) {
        return VeylErrorCategory::state;
    } catch (const std::bad_optional_access&) {
        return VeylErrorCategory::state;
    } catch (const std::bad_cast&) {
        return VeylErrorCategory::type;
    } catch (const std::bad_typeid&) {
        return VeylErrorCategory::type;
    } catch (const std::bad_variant_access&) {
        return VeylErrorCategory::type;
    } catch (const std::bad_function_call&) {
        return VeylErrorCategory::noSuchMethod;
    } catch (const std::bad_alloc&) {
        return VeylErrorCategory::outOfMemory;
    } catch (const VeylFieldError&) {
        return VeylErrorCategory::format;
    } catch (const VeylTimeout&) {
        return VeylErrorCategory::timeout;
    } catch (const std::logic_error&) {
        return VeylErrorCategory::error;
    } catch (const std::exception&) {
        return VeylErrorCategory::exception;
    } catch (...) {
        return VeylErrorCategory::object;
    }
}

QString messageOfCurrent()
{
    try {
        throw;
    } catch (const VeylError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return {};
    }
}

} // namespace

VeylCaughtError VeylCaughtError::of(std::exception_ptr failure)
{
    if (!failure)
        return {QStringLiteral("Object"), VeylErrorCategory::object, {}};
    try {
        std::rethrow_exception(failure);
    } catch (...) {
        return current();
    }
}

VeylCaughtError VeylCaughtError::current()
{
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type)
        return {QStringLiteral("Object"), VeylErrorCategory::object, {}};
    VeylCaughtError error;
    error.typeName = demangled(type->name());
    error.category = categoryOfCurrent();
    error.message = messageOfCurrent();
    return error;
}

VeylCaughtError VeylCaughtError::fatalMessage(const QString& message)
{
    return {QStringLiteral("QtFatalMsg"), VeylErrorCategory::assertion, message};
}

QString veylCurrentStack(int skip)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    QStringList lines;
    int number = 0;
    // Frame 0 is this function itself.
    for (int i = 1 + skip; i < count; ++i) {
        Dl_info info{};
        QString function = QStringLiteral("???");
        QString module = QStringLiteral("???");
        if (dladdr(frames[i], &info)) {
            if (info.dli_sname)
                function = demangled(info.dli_sname);
            if (info.dli_fname)
                module = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
        }
        lines.append(QStringLiteral("#%1      %2 (%3)").arg(number++).arg(function, module));
    }
    return lines.join(u'\n');
}

} // namespace veyl
