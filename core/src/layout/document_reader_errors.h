#pragma once

#include "errors/errors.h"

#include <QString>

namespace veyl {

// The failures of the document reader; each carries a message shown to the
// user as it is. Text form: the type's name, ": " and the message.
class VeylDocumentReaderError : public VeylError {
public:
    using VeylError::VeylError;
    virtual QString typeName() const { return QStringLiteral("VeylDocumentReaderError"); }
    QString textForm() const { return typeName() + QStringLiteral(": ") + message(); }
};

#define VEYL_DOCUMENT_READER_ERROR(Name, Base)                                                                         \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        using Base::Base;                                                                                              \
        QString typeName() const override { return QStringLiteral(#Name); }                                           \
    };

VEYL_DOCUMENT_READER_ERROR(VeylDocumentTooLarge, VeylDocumentReaderError)
VEYL_DOCUMENT_READER_ERROR(VeylDocumentUnsupported, VeylDocumentReaderError)
VEYL_DOCUMENT_READER_ERROR(VeylDocumentReaderTimeout, VeylDocumentReaderError)
VEYL_DOCUMENT_READER_ERROR(VeylDocumentReaderNotAllowed, VeylDocumentReaderError)
VEYL_DOCUMENT_READER_ERROR(VeylDocumentReaderNotEnabled, VeylDocumentReaderNotAllowed)
VEYL_DOCUMENT_READER_ERROR(VeylDocumentReaderNotConfigured, VeylDocumentReaderError)
VEYL_DOCUMENT_READER_ERROR(VeylDocumentReaderUnavailable, VeylDocumentReaderError)
VEYL_DOCUMENT_READER_ERROR(VeylDocumentReaderQuotaExceeded, VeylDocumentReaderUnavailable)
VEYL_DOCUMENT_READER_ERROR(VeylDocumentReaderNotOnThisDevice, VeylDocumentReaderError)

#undef VEYL_DOCUMENT_READER_ERROR

class VeylDocumentReaderFailed : public VeylDocumentReaderError {
public:
    VeylDocumentReaderFailed(QString message, QString code)
        : VeylDocumentReaderError(std::move(message)), m_code(std::move(code))
    {
    }
    QString typeName() const override { return QStringLiteral("VeylDocumentReaderFailed"); }
    const QString& code() const noexcept { return m_code; }

private:
    QString m_code;
};

} // namespace veyl
