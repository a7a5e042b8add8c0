#pragma once

#include "firebase_callables.h"

#include "documents/veyl_document_reader.h"

#include <exception>

namespace veyl {

// The document reader over "documentLayout" (150 seconds): at most 20 MiB
// of the accepted formats, sent in Base64; the answer is read defensively.
class FirebaseDocumentReader final : public VeylDocumentReader {
public:
    static constexpr qsizetype kMaxBytes = 20971520;

    explicit FirebaseDocumentReader(VeylCallable callable);

    [[nodiscard]] QCoro::Task<layout::DocumentLayout> readLayout(QByteArray bytes, QString mimeType) override;

    static VeylMap payloadFor(const QByteArray& bytes, const QString& mimeType);
    static std::exception_ptr errorFor(const QString& code, const QString& message, const VeylValue& details);
    static layout::DocumentLayout layoutFrom(const VeylMap& result);

private:
    VeylCallable m_callable;
};

} // namespace veyl
