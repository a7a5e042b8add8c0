#include "nummer_korrektur.h"

#include "scan_run.h"
#include "text_formatters.h"

#include "async/veyl_detach.h"
#include "components/veyl_wagon_number_field.h"
#include "components/veyl_widgets.h"
#include "errors/failure_text.h"
#include "legacy/compat/compat_log.h"
#include "rail/wagon_number.h"
#include "store/veyl_time_limit.h"
#include "tokens/veyl_icons.h"
#include "wagons/wagon_repository.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QColor nkKOrange(0xef, 0x6c, 0x00);
const QColor nkKGruen(0x2e, 0x7d, 0x32);
const QColor nkKGrau(0x9e, 0x9e, 0x9e);

bool nkErlaubt(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(' ') || c == QLatin1Char('-');
}

// Digits, blanks and "-" only, at most 18 characters; the cursor stays
// behind the characters typed before it.
VeylTextEditValue nkNurNummernzeichen(const VeylTextEditValue&, const VeylTextEditValue& neu)
{
    VeylTextEditValue result;
    int cursor = 0;
    for (int i = 0; i < neu.text.size(); ++i) {
        if (!nkErlaubt(neu.text.at(i)))
            continue;
        if (result.text.size() == 18)
            break;
        result.text += neu.text.at(i);
        if (i < neu.selectionEnd)
            ++cursor;
    }
    result.selectionStart = result.selectionEnd = cursor;
    return result;
}

} // namespace

std::optional<QString> WagonNumberEntry::completed() const
{
    if (state == WagonNumberEntryState::valid)
        return digits;
    if (state == WagonNumberEntryState::withoutCheckDigit)
        return rail::UicCheckDigit::complete(digits);
    return std::nullopt;
}

WagonNumberCorrection::Bestand WagonNumberCorrection::ueber(WagonNumberCheck* check)
{
    if (!check)
        return {};
    return [check](QString number) { return check->verdictFor(std::move(number)); };
}

WagonNumberEntry WagonNumberCorrection::describe(const QString& text)
{
    WagonNumberEntry entry;
    entry.digits = rail::UicCheckDigit::digitsOnly(text);
    const qsizetype n = entry.digits.size();
    if (n < 11)
        return entry;
    entry.checkDigit = rail::UicCheckDigit::of(QStringView(entry.digits).left(11));
    if (n == 11)
        entry.state = WagonNumberEntryState::withoutCheckDigit;
    else if (n > 12)
        entry.state = WagonNumberEntryState::tooLong;
    else
        entry.state = rail::UicCheckDigit::isValid(entry.digits) ? WagonNumberEntryState::valid
                                                                  : WagonNumberEntryState::checkDigitMismatch;
    return entry;
}

QCoro::Task<QList<rail::WagonNumberSuggestion>> WagonNumberCorrection::suggestionsFor(QString number) const
{
    QList<rail::WagonNumberSuggestion> found;
    if (!m_check)
        co_return found;
    const Bestand check = m_check;
    for (const rail::CheckDigitCandidate& candidate :
         rail::CheckDigitRepair::candidates(rail::UicCheckDigit::digitsOnly(number))) {
        try {
            QCoro::Task<WagonNumberVerdict> frage = check(candidate.number.digits());
            if (co_await std::move(frage) == WagonNumberVerdict::known)
                found.append({candidate});
        } catch (...) {
            // A failed look-up only loses this candidate.
            compat::compatLog(QStringLiteral("Bestand nicht lesbar für ") + candidate.number.digits()
                              + QStringLiteral(": ") + veylFailureText(std::current_exception()));
        }
    }
    co_return rangfolge(std::move(found));
}

QList<rail::WagonNumberSuggestion> WagonNumberCorrection::rangfolge(QList<rail::WagonNumberSuggestion> vorschlaege)
{
    std::stable_sort(vorschlaege.begin(), vorschlaege.end(), [](const auto& a, const auto& b) {
        const bool typischA = a.candidate.isTypicalMisreading();
        const bool typischB = b.candidate.isTypicalMisreading();
        if (typischA != typischB)
            return typischA;
        return a.candidate.position < b.candidate.position;
    });
    return vorschlaege;
}

QString NummerKorrekturDialog::statusText(const WagonNumberEntry& entry)
{
    const QString c = entry.checkDigit ? QString::number(*entry.checkDigit) : QString();
    switch (entry.state) {
    case WagonNumberEntryState::incomplete:
        return QString::number(entry.digits.size()) + QStringLiteral(" von 12 Ziffern");
    case WagonNumberEntryState::withoutCheckDigit:
        return QStringLiteral("Elf Ziffern - die Prüfziffer dazu ist ") + c + QStringLiteral(".");
    case WagonNumberEntryState::valid:
        return QStringLiteral("Die Prüfziffer passt.");
    case WagonNumberEntryState::checkDigitMismatch:
        return QStringLiteral("Zu diesen elf Ziffern gehört die Prüfziffer ") + c + QStringLiteral(", dasteht ")
               + entry.digits.mid(11, 1) + QStringLiteral(".");
    case WagonNumberEntryState::tooLong:
        return QStringLiteral("Zu viele Ziffern (") + QString::number(entry.digits.size()) + QStringLiteral(").");
    }
    return {};
}

QString NummerKorrekturDialog::vorschlagText(const rail::CheckDigitCandidate& c)
{
    const QString tausch = QString::number(c.newDigit) + QStringLiteral(" statt ") + QString::number(c.oldDigit);
    if (c.position == 11)
        return QStringLiteral("Prüfziffer ") + tausch;
    return QStringLiteral("Stelle ") + QString::number(c.position + 1) + QStringLiteral(": ") + tausch;
}

NummerKorrekturDialog::NummerKorrekturDialog(WagonNumberCorrection::Bestand bestand, QString nummer, bool kiAnbieten,
                                             QString titel, QWidget* parent, std::chrono::milliseconds zeitlimit)
    : QDialog(parent), m_korrektur(std::move(bestand)), m_zeitlimit(zeitlimit), m_kiAnbieten(kiAnbieten)
{
    setWindowTitle(titel);
    setMinimumWidth(440);
    auto* aussen = new QVBoxLayout(this);
    aussen->setSpacing(10);

    auto* kopf = new QHBoxLayout;
    auto* symbol = new QLabel;
    symbol->setPixmap(VeylIcons::pixmap(QStringLiteral("rule"), nkKOrange, 26));
    kopf->addWidget(symbol);
    auto* titelLabel = VeylStyle::label(titel, "titleLarge");
    titelLabel->setObjectName(QStringLiteral("titel"));
    kopf->addWidget(titelLabel, 1);
    aussen->addLayout(kopf);

    auto* erklaerung = new QLabel(QStringLiteral("Mindestens eine Ziffer wurde falsch erkannt - welche, sagt die "
                                                 "Prüfziffer nicht. Bitte am Wagen vergleichen und hier nachbessern:"));
    erklaerung->setWordWrap(true);
    aussen->addWidget(erklaerung);

    m_feld = new QLineEdit(ScanRun::displayNumber(nummer));
    m_feld->setObjectName(QStringLiteral("nummerKorrekturFeld"));
    m_feld->setInputMethodHints(Qt::ImhDigitsOnly);
    QFont gross = m_feld->font();
    gross.setPixelSize(22);
    gross.setBold(true);
    m_feld->setFont(gross);
    formatiereEingabe(m_feld, nkNurNummernzeichen);
    aussen->addWidget(m_feld);

    auto* statusZeile = new QHBoxLayout;
    m_statusSymbol = new QLabel;
    statusZeile->addWidget(m_statusSymbol);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    statusZeile->addWidget(m_status, 1);
    aussen->addLayout(statusZeile);

    m_vorschlagBereich = new QVBoxLayout;
    aussen->addLayout(m_vorschlagBereich);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    auto* abbrechen = VeylStyle::textButton(QStringLiteral("Abbrechen"));
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    knoepfe->addWidget(abbrechen);
    if (m_kiAnbieten) {
        auto* ki = VeylStyle::textButton(QStringLiteral("Mit KI lesen"));
        ki->setObjectName(QStringLiteral("mitKi"));
        ki->setIcon(VeylIcons::icon(QStringLiteral("smart_toy"), palette().color(QPalette::ButtonText), 18));
        connect(ki, &QPushButton::clicked, this, [this] { schliessenMit({std::nullopt, true}); });
        knoepfe->addWidget(ki);
    }
    m_trotzdem = VeylStyle::textButton(QStringLiteral("Trotzdem übernehmen"));
    m_trotzdem->setObjectName(QStringLiteral("trotzdem"));
    connect(m_trotzdem, &QPushButton::clicked, this, [this] {
        schliessenMit({WagonNumberCorrection::describe(m_feld->text()).digits, false});
    });
    knoepfe->addWidget(m_trotzdem);
    m_uebernehmen = VeylStyle::filledButton(QStringLiteral("Übernehmen"));
    m_uebernehmen->setObjectName(QStringLiteral("uebernehmen"));
    connect(m_uebernehmen, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> nummer = WagonNumberCorrection::describe(m_feld->text()).completed())
            schliessenMit({*nummer, false});
    });
    knoepfe->addWidget(m_uebernehmen);
    aussen->addLayout(knoepfe);

    connect(m_feld, &QLineEdit::textChanged, this, &NummerKorrekturDialog::aktualisieren);
    aktualisieren();
    m_feld->setFocus();
    detach(ladeVorschlaege(nummer), this, QStringLiteral("Vorschläge zur Wagennummer"));
}

NummerKorrekturDialog::~NummerKorrekturDialog() = default;

void NummerKorrekturDialog::schliessenMit(NummerKorrekturErgebnis ergebnis)
{
    m_ergebnis = std::move(ergebnis);
    accept();
}

QCoro::Task<void> NummerKorrekturDialog::ladeVorschlaege(QString nummer)
{
    QPointer<NummerKorrekturDialog> self(this);
    QList<rail::WagonNumberSuggestion> gefunden;
    try {
        QCoro::Task<QList<rail::WagonNumberSuggestion>> suche = m_korrektur.suggestionsFor(nummer);
        gefunden = co_await withTimeLimit(std::move(suche), m_zeitlimit);
    } catch (...) {
        compat::compatLog(QStringLiteral("Keine Vorschläge: ") + veylFailureText(std::current_exception()));
    }
    if (!self)
        co_return;
    m_vorschlaege = std::move(gefunden);
    m_laedt = false;
    aktualisieren();
}

void NummerKorrekturDialog::aktualisieren()
{
    const WagonNumberEntry entry = WagonNumberCorrection::describe(m_feld->text());
    m_status->setText(statusText(entry));
    QString icon = QStringLiteral("warning");
    QColor farbe = nkKOrange;
    switch (entry.state) {
    case WagonNumberEntryState::incomplete:
        icon = QStringLiteral("info_outline");
        farbe = nkKGrau;
        break;
    case WagonNumberEntryState::withoutCheckDigit:
        icon = QStringLiteral("check_circle_outline");
        farbe = nkKGruen;
        break;
    case WagonNumberEntryState::valid:
        icon = QStringLiteral("check_circle");
        farbe = nkKGruen;
        break;
    default:
        break;
    }
    m_statusSymbol->setPixmap(VeylIcons::pixmap(icon, farbe, 20));
    m_uebernehmen->setVisible(entry.completed().has_value());
    m_trotzdem->setVisible(entry.state == WagonNumberEntryState::checkDigitMismatch);

    // The suggestions are those of the number as read, shown once loaded.
    if (m_vorschlagInhalt) {
        m_vorschlagInhalt->hide();
        m_vorschlagInhalt->setParent(nullptr);
        m_vorschlagInhalt->deleteLater();
    }
    m_vorschlagInhalt = new QWidget;
    m_vorschlagInhalt->setObjectName(QStringLiteral("vorschlaege"));
    auto* spalte = new QVBoxLayout(m_vorschlagInhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    if (m_laedt) {
        auto* zeile = new QHBoxLayout;
        auto* kreisel = new QProgressBar;
        kreisel->setRange(0, 0);
        kreisel->setTextVisible(false);
        kreisel->setFixedSize(18, 18);
        zeile->addWidget(kreisel);
        auto* text = new QLabel(QStringLiteral("Suche im Wagenbestand …"));
        text->setObjectName(QStringLiteral("sucheLaeuft"));
        zeile->addWidget(text, 1);
        spalte->addLayout(zeile);
    } else if (!m_vorschlaege.isEmpty()) {
        auto* kopf = new QLabel(m_vorschlaege.size() == 1
                                    ? QStringLiteral("Im Wagenbestand steht ein Wagen, der sich nur in einer Ziffer "
                                                     "unterscheidet:")
                                    : QStringLiteral("Im Wagenbestand stehen Wagen, die sich nur in einer Ziffer "
                                                     "unterscheiden:"));
        kopf->setObjectName(QStringLiteral("vorschlagKopf"));
        kopf->setWordWrap(true);
        spalte->addWidget(kopf);
        int i = 0;
        for (const rail::WagonNumberSuggestion& v : m_vorschlaege) {
            const QString ziffern = v.candidate.number.digits();
            auto* knopf = VeylStyle::outlinedButton(ScanRun::displayNumber(ziffern) + QLatin1Char('\n')
                                                    + vorschlagText(v.candidate));
            knopf->setObjectName(QStringLiteral("vorschlag_%1").arg(i++));
            QFont fett = knopf->font();
            fett.setBold(true);
            knopf->setFont(fett);
            connect(knopf, &QPushButton::clicked, this, [this, ziffern] { schliessenMit({ziffern, false}); });
            spalte->addWidget(knopf);
        }
        auto* notiz = VeylStyle::label(QStringLiteral("Ein Vorschlag, kein Beweis - bitte vergleichen."), "bodySmall");
        VeylStyle::setTone(notiz, "muted");
        spalte->addWidget(notiz);
    }
    m_vorschlagBereich->addWidget(m_vorschlagInhalt);
}

QCoro::Task<std::optional<NummerKorrekturErgebnis>> NummerKorrekturDialog::zeigen(QPointer<QWidget> context,
                                                                                   WagonNumberCheck* bestand,
                                                                                   QString nummer, bool kiAnbieten,
                                                                                   QString titel)
{
    return zeigen(std::move(context), WagonNumberCorrection::ueber(bestand), std::move(nummer), kiAnbieten,
                  std::move(titel));
}

QCoro::Task<std::optional<NummerKorrekturErgebnis>> NummerKorrekturDialog::zeigen(QPointer<QWidget> context,
                                                                                   WagonNumberCorrection::Bestand bestand,
                                                                                   QString nummer, bool kiAnbieten,
                                                                                   QString titel)
{
    QPointer<NummerKorrekturDialog> dialog = new NummerKorrekturDialog(
        std::move(bestand), std::move(nummer), kiAnbieten, std::move(titel), context ? context->window() : nullptr);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    std::optional<NummerKorrekturErgebnis> ergebnis = dialog->ergebnis();
    dialog->deleteLater();
    co_return ergebnis;
}

} // namespace veyl::legacy::wagon_list_pro
