#pragma once

#include "rail/check_digit_repair.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace veyl {
class WagonNumberCheck;
enum class WagonNumberVerdict;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

// How far an entered wagon number is.
enum class WagonNumberEntryState {
    incomplete,         // fewer than 11 digits
    withoutCheckDigit,  // exactly 11 digits
    valid,              // 12 digits, the check digit fits
    checkDigitMismatch, // 12 digits, it does not
    tooLong,            // more than 12 digits
};

// An entered number described: its digits, its state and the check digit
// of its first eleven digits (none with fewer than eleven).
struct WagonNumberEntry {
    QString digits;
    WagonNumberEntryState state = WagonNumberEntryState::incomplete;
    std::optional<int> checkDigit;

    // The number to take over: the digits when valid, the eleven digits with
    // their check digit when it is missing, else none.
    std::optional<QString> completed() const;

    bool operator==(const WagonNumberEntry&) const = default;
};

// The correction of a misread wagon number: the description of what was
// entered, and the numbers of the wagon stock that differ from the read
// number in exactly one digit.
class WagonNumberCorrection {
public:
    // The stock's verdict on one number.
    using Bestand = std::function<QCoro::Task<WagonNumberVerdict>(QString)>;

    explicit WagonNumberCorrection(Bestand check = {}) : m_check(std::move(check)) {}
    // The verdicts of a WagonNumberCheck, which must outlive the correction;
    // none for a null check.
    static Bestand ueber(WagonNumberCheck* check);

    static WagonNumberEntry describe(const QString& text);

    // The candidates of a 12-digit number with a wrong check digit that the
    // stock knows, asked one after the other; a failed look-up drops its
    // candidate. Typical misreadings first, then from the left. Empty
    // without a stock check.
    QCoro::Task<QList<rail::WagonNumberSuggestion>> suggestionsFor(QString number) const;
    // Typical misreadings first; of the same kind, the changed position
    // further left first.
    static QList<rail::WagonNumberSuggestion> rangfolge(QList<rail::WagonNumberSuggestion> vorschlaege);

private:
    Bestand m_check;
};

// The result of the correction dialog: the number to take over (digits
// only), or the wish to read the photo again with the AI service.
struct NummerKorrekturErgebnis {
    std::optional<QString> nummer;
    bool mitKi = false;

    bool operator==(const NummerKorrekturErgebnis&) const = default;
};

// Lets the user correct a read wagon number whose check digit does not fit:
// the number in a field with its state after every keystroke, the stock's
// numbers one digit away as suggestions, and the ways to take a number over.
class NummerKorrekturDialog : public QDialog {
    Q_OBJECT
public:
    static QString standardTitel() { return QStringLiteral("Prüfziffer passt nicht"); }

    NummerKorrekturDialog(WagonNumberCorrection::Bestand bestand, QString nummer, bool kiAnbieten,
                          QString titel = standardTitel(), QWidget* parent = nullptr,
                          std::chrono::milliseconds zeitlimit = std::chrono::seconds(6));
    ~NummerKorrekturDialog() override;

    // Opens the dialog over the context's window; none when cancelled or
    // dismissed.
    static QCoro::Task<std::optional<NummerKorrekturErgebnis>> zeigen(QPointer<QWidget> context,
                                                                       WagonNumberCheck* bestand, QString nummer,
                                                                       bool kiAnbieten,
                                                                       QString titel = standardTitel());
    static QCoro::Task<std::optional<NummerKorrekturErgebnis>> zeigen(QPointer<QWidget> context,
                                                                       WagonNumberCorrection::Bestand bestand,
                                                                       QString nummer, bool kiAnbieten,
                                                                       QString titel = standardTitel());

    bool laedt() const { return m_laedt; }
    const QList<rail::WagonNumberSuggestion>& vorschlaege() const { return m_vorschlaege; }
    const std::optional<NummerKorrekturErgebnis>& ergebnis() const { return m_ergebnis; }
    QLineEdit* feld() const { return m_feld; }

    // The status line's text for an entry.
    static QString statusText(const WagonNumberEntry& entry);
    // Under a suggestion: "Prüfziffer 7 statt 3" or "Stelle 5: 8 statt 3".
    static QString vorschlagText(const rail::CheckDigitCandidate& candidate);

private:
    QCoro::Task<void> ladeVorschlaege(QString nummer);
    void aktualisieren();
    void schliessenMit(NummerKorrekturErgebnis ergebnis);

    WagonNumberCorrection m_korrektur;
    std::chrono::milliseconds m_zeitlimit;
    bool m_kiAnbieten = false;
    QLineEdit* m_feld = nullptr;
    QLabel* m_statusSymbol = nullptr;
    QLabel* m_status = nullptr;
    QVBoxLayout* m_vorschlagBereich = nullptr;
    QWidget* m_vorschlagInhalt = nullptr;
    QPushButton* m_uebernehmen = nullptr;
    QPushButton* m_trotzdem = nullptr;
    QList<rail::WagonNumberSuggestion> m_vorschlaege;
    bool m_laedt = true;
    std::optional<NummerKorrekturErgebnis> m_ergebnis;
};

} // namespace veyl::legacy::wagon_list_pro
