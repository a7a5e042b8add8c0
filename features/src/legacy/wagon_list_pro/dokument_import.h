#pragma once

#include "documents/veyl_document_reader.h"
#include "reading/wagon_table_mapper.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace veyl {
class VeylLocalizations;
class VeylMap;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

// A reader failure kept with its exact kind.
using LeserFehler = std::shared_ptr<const VeylDocumentReaderError>;

// The document was read: the wagons the mapper found.
struct DokumentGelesen {
    reading::WagonTableResult ergebnis;
};
// The reading service is not set up or not enabled: the caller should ask
// the AI service instead, and show the failure where that fails as well.
struct DokumentRueckfallKi {
    LeserFehler fehler;
};
// Reading failed.
struct DokumentFehler {
    LeserFehler fehler;
};
using DokumentLesung = std::variant<DokumentGelesen, DokumentRueckfallKi, DokumentFehler>;

// One wagon row of a list import.
struct ImportZeile {
    QString number;
    std::optional<double> load;
    std::optional<QString> rid;
    QList<reading::WagonRowIssue> issues;
    bool loadMissing = true;

    static ImportZeile aus(const reading::WagonTableRow& row);
    // The row for the review dialog: "number", "load" (0.0 without load),
    // "rid" when present, "hinweis" when not empty.
    VeylMap alsPruefeintrag(const std::optional<QString>& hinweis) const;
};

// Reads one MIME type on the device.
class VeylLocalLayoutReader {
public:
    virtual ~VeylLocalLayoutReader() = default;
    virtual bool nimmt(const QString& mimeType) const = 0;
    virtual layout::DocumentLayout lies(const QByteArray& bytes) const = 0;
};

// Workbooks, read with the workbook reader.
class XlsxLocalLayoutReader final : public VeylLocalLayoutReader {
public:
    bool nimmt(const QString& mimeType) const override;
    layout::DocumentLayout lies(const QByteArray& bytes) const override;
};

// The device's own readers first; the remote reader only for MIME types no
// local reader takes. A local failure that is no reader failure becomes
// VeylDocumentUnsupported "Lokal nicht lesbar: …".
class LocalFirstDocumentReader final : public VeylDocumentReader {
public:
    LocalFirstDocumentReader(std::vector<std::shared_ptr<const VeylLocalLayoutReader>> lokal,
                             std::shared_ptr<VeylDocumentReader> entfernt);
    [[nodiscard]] QCoro::Task<layout::DocumentLayout> readLayout(QByteArray bytes, QString mimeType) override;
    const VeylDocumentReader* entfernt() const { return m_entfernt.get(); }

private:
    std::vector<std::shared_ptr<const VeylLocalLayoutReader>> m_lokal;
    std::shared_ptr<VeylDocumentReader> m_entfernt;
};

// The front of the list imports: workbooks on the device, everything else
// through the registered document reader, the layout mapped to wagon rows.
class DokumentImport {
public:
    static const QString kXlsxMime;

    explicit DokumentImport(reading::WagonTableMapper mapper = {});

    QCoro::Task<DokumentLesung> lies(QByteArray bytes, QString mimeType) const;

    // The catalogue's message for a reader failure; none for other kinds.
    static std::optional<QString> meldung(const VeylLocalizations& texte, const VeylDocumentReaderError& fehler);
    // The MIME type by the file's ending (any letter case); none for an
    // ending no reader knows (also the old ".xls" workbooks), which the
    // imports refuse as unsupported.
    static std::optional<QString> formatNachEndung(const QString& dateiname);
    // Yes when no reading service stands behind the reader (also behind
    // its guard or a local-first reader).
    static bool istNichtVerfuegbar(const VeylDocumentReader* reader);

    bool dienstVerfuegbar() const;
    std::unique_ptr<LocalFirstDocumentReader> leser() const;

private:
    std::shared_ptr<VeylDocumentReader> entfernt() const;

    reading::WagonTableMapper m_mapper;
};

} // namespace veyl::legacy::wagon_list_pro
