#pragma once

#include "international_export_options.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

#include <optional>

class QPushButton;
class QScrollArea;

namespace veyl {
class VeylIconButton;
}

namespace veyl::legacy::wagon_list_pro {

class InternationalAngabenFormular;
struct InternationalAngabenFormularArgs;

// Asks for the international brake-sheet details when an export starts
// without them: the details form started from the presets, "Erstellen"
// hands back what the form last reported. Stores nothing.
class InternationalExportDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxBreite = 460;
    static constexpr int kMaxHoehe = 620;

    InternationalExportDialog(bool hasDangerousGoods, bool hasExceptionalConsignment, QString issuer,
                              QString creatorName, QWidget* parent = nullptr);
    // With further form arguments (the locomotive picker, the clock); the
    // presets and the report are the dialog's own.
    InternationalExportDialog(bool hasDangerousGoods, bool hasExceptionalConsignment, QString issuer,
                              QString creatorName, const InternationalAngabenFormularArgs& formular,
                              QWidget* parent = nullptr);

    InternationalAngabenFormular* formular() const { return m_formular; }
    QScrollArea* rollbereich() const { return m_rollbereich; }
    VeylIconButton* regelwerk() const { return m_regelwerk; }
    VeylIconButton* schliessen() const { return m_schliessen; }
    QPushButton* abbrechen() const { return m_abbrechen; }
    QPushButton* erstellen() const { return m_erstellen; }
    // What the form last reported; none before its first report.
    const std::optional<InternationalExportOptions>& letzte() const { return m_letzte; }
    // Set when the dialog closed with "Erstellen".
    const std::optional<InternationalExportOptions>& ergebnis() const { return m_ergebnis; }

private:
    std::optional<InternationalExportOptions> m_letzte;
    std::optional<InternationalExportOptions> m_ergebnis;
    InternationalAngabenFormular* m_formular = nullptr;
    QScrollArea* m_rollbereich = nullptr;
    VeylIconButton* m_regelwerk = nullptr;
    VeylIconButton* m_schliessen = nullptr;
    QPushButton* m_abbrechen = nullptr;
    QPushButton* m_erstellen = nullptr;
};

// Shows the dialog over the page's window; the confirmed details, or none
// when the user cancels or closes it.
QCoro::Task<std::optional<InternationalExportOptions>> showInternationalExportDialog(
    QPointer<QWidget> context, bool hasDangerousGoods, bool hasExceptionalConsignment, QString issuer,
    QString creatorName);

} // namespace veyl::legacy::wagon_list_pro
