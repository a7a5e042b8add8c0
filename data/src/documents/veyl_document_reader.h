#pragma once

#include "layout/document_reader_errors.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

namespace veyl {

class TenantFeatureRepository;
class VeylSessionSource;
namespace layout {
struct DocumentLayout;
}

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
