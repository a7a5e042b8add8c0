#pragma once

#include "legacy/wagon_list_pro/geraete_wagenbestand.h"
#include "legacy/wagon_list_pro/load_list_import.h"
#include "legacy/wagon_list_pro/pro_daten.h"

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace veyl::legacy::wagon_list_pro {

class WagonAiService;
struct ImportResult;
struct NummerKorrekturErgebnis;

// The inspector's choice between two valid readings of one wagon.
enum class ZweiNummernWahl { keine, neuScannen, vonHand, kiUebernehmen, texterkennung };

// Which keeper marking the inspector wants to scan.
enum class HalterScanArt { keine, vkm, email };

// The dialogs of the full editor's scans and keeper entry. Each opens over
// the given screen and answers when it is closed.
class ProScanDialoge {
public:
    ProScanDialoge() = delete;

    // "Zwei verschiedene Nummern gelesen": the on-device reading and the AI's.
    [[nodiscard]] static QCoro::Task<ZweiNummernWahl> zweiNummern(QPointer<QWidget> context, QString lokal,
                                                                  QString ki);
    // "Intervall nicht erkannt" with the next revision assumed from 6 years.
    [[nodiscard]] static QCoro::Task<void> intervallNichtErkannt(QPointer<QWidget> context, QString naechste);
    // The number correction dialog over the wagon stock's check, which is
    // kept alive while the dialog is open.
    [[nodiscard]] static QCoro::Task<std::optional<NummerKorrekturErgebnis>>
    korrektur(QPointer<QWidget> context, std::shared_ptr<std::optional<GeraeteWagenbestand::Pruefung>> bestand,
              WagonNumberCheck* pruefung, QString nummer, bool kiAnbieten, QString titel);
    // The microphone's purpose notice; no without one.
    [[nodiscard]] static QCoro::Task<bool> mikrofonHinweis(QPointer<QWidget> context);
    // The load-list import over the AI service, the photo scanner's
    // document scan and the printed-list review; the wagons change in place.
    // Seams given take the place of the editor's own (camera, review) and of
    // the desktop's (source dialog, file picker, gallery).
    [[nodiscard]] static QCoro::Task<std::optional<ImportResult>>
    ladelisteImportieren(QPointer<QWidget> context, std::shared_ptr<WagonAiService> dienst,
                         QMap<QString, VeylMap> cache, QList<VeylMap>* wagen,
                         LoadListImportService::Seams seams = {});
    // "Import Ergebnis".
    [[nodiscard]] static QCoro::Task<void> importErgebnis(QPointer<QWidget> context, ImportResult ergebnis);
    // Shows a dialog modally and answers its result code (rejected when it
    // went away without closing).
    [[nodiscard]] static QCoro::Task<int> zeigen(QDialog* dialog);
    // The sheet "Halter scannen".
    [[nodiscard]] static QCoro::Task<HalterScanArt> halterScanWahl(QPointer<QWidget> context);

    // The examples in the sheet's subtitles.
    static inline const QString kBeispielVkm = QStringLiteral("D-WHV");
    static inline const QString kBeispielEmail = QStringLiteral("info@wagenhalter.example");
};

// "Halter nicht gefunden": a keeper the directory does not know yet, from a
// scanned e-mail address or keeper marking. "Speichern" with a name hands
// the keeper to `speichern`, disables both buttons while it runs, and
// closes when it succeeded; a failure enables them again.
class HalterNichtGefundenDialog : public QDialog {
    Q_OBJECT
public:
    using Speichern = std::function<QCoro::Task<void>(EvuContact)>;

    HalterNichtGefundenDialog(QString email, QString vkm, Speichern speichern, std::function<void()> gcuBureau,
                              QWidget* parent = nullptr);

    QLineEdit* name() const { return m_name; }
    QLineEdit* vkm() const { return m_vkm; }
    QLineEdit* email() const { return m_email; }
    QLabel* hinweis() const { return m_hinweis; }
    QLabel* pflicht() const { return m_pflicht; }
    QPushButton* gcu() const { return m_gcu; }
    QPushButton* abbrechen() const { return m_abbrechen; }
    QPushButton* speichernKnopf() const { return m_speichern; }
    bool speichert() const { return m_speichert; }

    // The keeper from the inputs: trimmed name and marking, the e-mail as
    // its only address (none when empty), source "System".
    static EvuContact halterAus(const QString& name, const QString& vkm, const QString& email);

protected:
    void reject() override;

private:
    QCoro::Task<void> speichernGedrueckt();
    void setSpeichert(bool an);

    Speichern m_speichernAktion;
    QLineEdit* m_name;
    QLineEdit* m_vkm;
    QLineEdit* m_email;
    QLabel* m_hinweis;
    QLabel* m_pflicht;
    QPushButton* m_gcu;
    QPushButton* m_abbrechen;
    QPushButton* m_speichern;
    QWidget* m_laeuft;
    bool m_speichert = false;
};

// "Halter manuell erfassen": a keeper typed by hand in the keeper search;
// "Übernehmen" with a name closes with the keeper (never stored).
class HalterManuellDialog : public QDialog {
    Q_OBJECT
public:
    explicit HalterManuellDialog(QString suchtext, QWidget* parent = nullptr);

    QLineEdit* name() const { return m_name; }
    QLineEdit* email() const { return m_email; }
    QLabel* pflicht() const { return m_pflicht; }
    QPushButton* abbrechen() const { return m_abbrechen; }
    QPushButton* uebernehmen() const { return m_uebernehmen; }
    const std::optional<EvuContact>& ergebnis() const { return m_ergebnis; }

private:
    void uebernehmenGedrueckt();

    QLineEdit* m_name;
    QLineEdit* m_email;
    QLabel* m_pflicht;
    QPushButton* m_abbrechen;
    QPushButton* m_uebernehmen;
    std::optional<EvuContact> m_ergebnis;
};

} // namespace veyl::legacy::wagon_list_pro
