#pragma once

#include "errors/errors.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

namespace veyl {

class TenantFeatureRepository;
class VeylSessionSource;
namespace layout {
struct DocumentLayout;
}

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

// Reads the text lines and tables of a PDF or a page image.
class VeylDocumentReader {
public:
    virtual ~VeylDocumentReader() = default;
    [[nodiscard]] virtual QCoro::Task<layout::DocumentLayout> readLayout(QByteArray bytes, QString mimeType) = 0;
};

// Where this platform has no document reader: every request fails with
// VeylDocumentReaderNotOnThisDevice.
class UnavailableDocumentReader final : public VeylDocumentReader {
public:
    [[nodiscard]] QCoro::Task<layout::DocumentLayout> readLayout(QByteArray bytes, QString mimeType) override;
    // Yes for none, an unavailable reader, or guards around one.
    static bool isUnavailable(const VeylDocumentReader* reader);
};

// The reader the program registers: a signed-in user and the tenant's
// switch "documentReader" before the inner reader is asked.
class GuardedDocumentReader final : public VeylDocumentReader {
public:
    GuardedDocumentReader(VeylDocumentReader& inner, const VeylSessionSource& sessions,
                          const TenantFeatureRepository& switches);
    [[nodiscard]] QCoro::Task<layout::DocumentLayout> readLayout(QByteArray bytes, QString mimeType) override;
    const VeylDocumentReader& inner() const { return m_inner; }

private:
    VeylDocumentReader& m_inner;
    const VeylSessionSource& m_sessions;
    const TenantFeatureRepository& m_switches;
};

} // namespace veyl
