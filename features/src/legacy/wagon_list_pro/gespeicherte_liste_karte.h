#pragma once

#include "unified_wagon_list.h"

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QWidget;

namespace veyl::legacy::wagon_list_pro {

enum class BrakeSheetLanguage;
struct InternationalExportOptions;
struct WagenlistenExportDaten;

// What the card of a stored list shows, derived from the list alone.
struct GespeicherteListeAnsicht {
    // The train number as the delete question names it (without the count
    // of further train numbers).
    QString zugnummer;
    // "Zug: " and the train number, with " (+n)" for further numbers.
    QString titel;
    // "Von: " and the sender of a received copy.
    std::optional<QString> absender;
    // "von ➝ nach", "?" for one missing side; none when both are missing.
    std::optional<QString> strecke;
    QString datum;
    int wagen = 0;
    // The train driver; empty when none is named.
    QString zugfuehrer;
    QString gewicht;
    QString laenge;
    QString achsen;
    bool gefahrgut = false;
    bool schaden = false;
    bool international = false;

    static GespeicherteListeAnsicht aus(const UnifiedWagonList& liste);
};

// A stored value as a number: texts with a decimal comma read; anything
// unreadable counts 0.
double gespeicherteZahl(const VeylValue& wert);
// The number of a wagon row: the groups and the computed check digit, or
// the stored twelfth digit in its place; the stored text below 11 digits.
QString wagennummerAnzeige(const VeylMap& wagen);
// "23.5t" for a load above 0, else "Leer".
QString ladungAnzeige(const VeylMap& wagen);
// "Light", "PRO" or empty for any other type.
QString typSchildText(const QString& typ);

// The small plate with the list's type in the card's title line; an
// unknown type takes no room.
class WagenlisteTypSchild : public QLabel {
    Q_OBJECT
public:
    // The colours are taken from the theme of the parent given here.
    explicit WagenlisteTypSchild(const QString& typ, QWidget* parent = nullptr);

private:
    void faerben();
    QString m_typ;
};

// The card's way to the international brake sheet, replaceable in tests.
struct BremszettelUmgebung {
    // The language question; none when cancelled.
    std::function<QCoro::Task<std::optional<BrakeSheetLanguage>>(QPointer<QWidget>, BrakeSheetLanguage)> sprache;
    // Builds the sheet and hands it to the share or save-and-open path;
    // failures propagate.
    std::function<QCoro::Task<void>(QPointer<QWidget>, InternationalExportOptions, WagenlistenExportDaten)>
        erzeugen;
    // A short message over the context (text, red for a failure).
    std::function<void(QWidget*, const QString&, bool fehler)> melden;
};

// Why the stored details cannot give the sheet again; none when they can.
std::optional<QString> bremszettelHindernis(const UnifiedWagonList& liste);
// The language question of the card ("Sprache des Formulars").
[[nodiscard]] QCoro::Task<std::optional<BrakeSheetLanguage>> bremszettelSpracheWaehlen(QPointer<QWidget> kontext,
                                                                                     BrakeSheetLanguage vorgabe);
// Makes the international brake sheet of the stored details again and hands
// it to the sharing path. Never fails: a failed build or hand-over is shown
// as "Fehler: " and the failure.
[[nodiscard]] QCoro::Task<void> bremszettelNeuErzeugen(QPointer<QWidget> kontext, UnifiedWagonList liste,
                                                       BremszettelUmgebung umgebung = {});

// One stored list on the saved-lists page: the summary, the unfolding
// table of its wagons, the selection box and the actions, which go back to
// the page (the brake sheet excepted, which the card makes itself).
class WagonListItemWidget : public QFrame {
    Q_OBJECT
public:
    struct Aktionen {
        std::function<void(bool, const UnifiedWagonList&)> onSelectionChanged;
        std::function<void(const QString& id, const QString& zugnummer)> onDelete;
        std::function<void(const UnifiedWagonList&)> onShare;
        std::function<void(const UnifiedWagonList&)> onLoad;
    };

    WagonListItemWidget(UnifiedWagonList storedList, bool isSelected, bool inReceivedTab, Aktionen aktionen,
                        QWidget* parent = nullptr);
    ~WagonListItemWidget() override;

    const UnifiedWagonList& liste() const { return m_liste; }
    bool ausgeklappt() const { return m_ausgeklappt; }
    void umschalten();
    // The international brake sheet as the globe button makes it.
    void setBremszettelUmgebung(BremszettelUmgebung umgebung) { m_bremszettel = std::move(umgebung); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void tabelleZeigen();
    void bremszettel();

    UnifiedWagonList m_liste;
    bool m_ausgewaehlt;
    bool m_empfangen;
    Aktionen m_aktionen;
    BremszettelUmgebung m_bremszettel;
    bool m_ausgeklappt = false;
    QLabel* m_link = nullptr;
    QWidget* m_tabelle = nullptr;
};

} // namespace veyl::legacy::wagon_list_pro
