#include "printed_list_review_dialog.h"

#include "text_formatters.h"
#include "wagon_lookup_service.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_wagon_number_field.h"
#include "tokens/veyl_icons.h"
#include "value/veyl_value.h"

#include <QCheckBox>
#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QColor kGruen(0x2e, 0x7d, 0x32);
const QColor kOrange(0xef, 0x6c, 0x00);
const QColor kTiefOrange(0xe6, 0x4a, 0x19);
const QColor kBlau(0x1e, 0x88, 0xe5);

QString nurZiffern(const QString& text)
{
    QString ziffern;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ziffern += c;
    return ziffern;
}

QLabel* farbig(const QString& text, const QColor& farbe)
{
    auto* label = new QLabel(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, farbe);
    label->setPalette(palette);
    return label;
}

QLabel* symbol(const QString& name, const QColor& farbe, int groesse)
{
    auto* label = new QLabel;
    label->setPixmap(VeylIcons::pixmap(name, farbe, groesse));
    return label;
}

QLineEdit* zahlenfeld(int breite)
{
    auto* feld = new QLineEdit;
    feld->setAlignment(Qt::AlignCenter);
    feld->setFixedWidth(breite);
    feld->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return feld;
}

// A tinted box with a border: the colours mixed into the window's own so
// that the light and the dark theme both stay readable.
QString rahmenStil(const QString& name, const QColor& fuellung, int alpha, const QColor& rand)
{
    const QString fill = alpha > 0 ? QStringLiteral("rgba(%1,%2,%3,%4)")
                                         .arg(fuellung.red())
                                         .arg(fuellung.green())
                                         .arg(fuellung.blue())
                                         .arg(alpha)
                                   : QStringLiteral("transparent");
    return QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 6px; }")
        .arg(name, fill, rand.name());
}

// A load text with "," or "." as decimal mark; none when it is no number.
std::optional<double> alsZahl(QString text)
{
    bool ok = false;
    const double wert = text.replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return wert;
}

} // namespace

PrintedListReviewDialog::PrintedListReviewDialog(QList<VeylMap> rows, std::optional<QString> title,
                                                 Nachschlagen nachschlagen, QWidget* parent)
    : QDialog(parent), m_nachschlagen(std::move(nachschlagen))
{
    if (!m_nachschlagen)
        m_nachschlagen = [](QString nummer) { return WagonLookupService::instance().lookupWagon(std::move(nummer)); };
    const QString titel = title.value_or(QStringLiteral("Wagenliste Review"));
    setWindowTitle(titel);
    setMinimumWidth(460);

    auto* aussen = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(symbol(QStringLiteral("fact_check"), palette().color(QPalette::WindowText), 24));
    auto* titelLabel = new QLabel(titel);
    titelLabel->setObjectName(QStringLiteral("titel"));
    QFont titelFont = titelLabel->font();
    titelFont.setBold(true);
    titelFont.setPointSizeF(titelFont.pointSizeF() * 1.25);
    titelLabel->setFont(titelFont);
    kopf->addWidget(titelLabel, 1);
    aussen->addLayout(kopf);

    m_inhalt = new QVBoxLayout;
    aussen->addLayout(m_inhalt, 1);
    m_laden = new QWidget;
    m_laden->setFixedHeight(200);
    auto* ladenLayout = new QVBoxLayout(m_laden);
    auto* kreisel = new QProgressBar;
    kreisel->setRange(0, 0);
    kreisel->setTextVisible(false);
    kreisel->setFixedWidth(160);
    ladenLayout->addWidget(kreisel, 0, Qt::AlignCenter);
    m_inhalt->addWidget(m_laden);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    knoepfe->addWidget(abbrechen);
    m_uebernehmen = new QPushButton(QStringLiteral("ÜBERNEHMEN"));
    m_uebernehmen->setObjectName(QStringLiteral("uebernehmen"));
    m_uebernehmen->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; padding: 6px 14px; "
                                                "border-radius: 4px; font-weight: bold; }"
                                                "QPushButton:disabled { background: #9e9e9e; color: #eeeeee; }")
                                     .arg(kGruen.name()));
    m_uebernehmen->setEnabled(false);
    connect(m_uebernehmen, &QPushButton::clicked, this, &PrintedListReviewDialog::confirmSelection);
    knoepfe->addWidget(m_uebernehmen);
    aussen->addLayout(knoepfe);

    detach(prepareData(std::move(rows)), this, QStringLiteral("Wagenliste Review"));
}

PrintedListReviewDialog::~PrintedListReviewDialog() = default;

QString PrintedListReviewDialog::ladungText(double tonnen)
{
    if (tonnen == 0)
        return QStringLiteral("0");
    return QString::number(tonnen, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

QCoro::Task<void> PrintedListReviewDialog::prepareData(QList<VeylMap> rows)
{
    QPointer<PrintedListReviewDialog> self(this);
    QList<ReviewWagonItem> items;
    QList<double> ladungen;
    for (const VeylMap& row : rows) {
        const VeylValue nummerWert = row.value(QStringLiteral("number"));
        const QString text = nummerWert.isText() ? nummerWert.toText() : nummerWert.textForm().value_or(QString());
        const QString ziffern = nurZiffern(text).left(11);
        const VeylValue ladung = row.value(QStringLiteral("load"));
        const double tonnen = ladung.isNumber() ? ladung.toDouble() : 0.0;
        std::optional<VeylMap> stamm = co_await m_nachschlagen(ziffern);
        if (!self)
            co_return;
        ReviewWagonItem item;
        item.number = ziffern;
        item.isKnown = stamm.has_value();
        item.masterData = std::move(stamm);
        const VeylValue hinweis = row.value(QStringLiteral("hinweis"));
        if (hinweis.isText() && !hinweis.toText().isEmpty())
            item.hint = hinweis.toText();
        items << item;
        ladungen << tonnen;
    }
    m_items = std::move(items);
    m_isLoading = false;
    zeigeBereit();
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i].loadController->setText(ladungText(ladungen.at(i)));
}

void PrintedListReviewDialog::zeigeBereit()
{
    m_inhalt->removeWidget(m_laden);
    delete m_laden;
    m_laden = nullptr;

    auto* global = new QFrame;
    global->setObjectName(QStringLiteral("globaleLast"));
    global->setStyleSheet(rahmenStil(global->objectName(), kBlau, 28, kBlau.lighter(130)));
    auto* globalLayout = new QHBoxLayout(global);
    globalLayout->addWidget(new QLabel(QStringLiteral("Gewicht für ALLE (t):")));
    m_globalLoad = zahlenfeld(70);
    m_globalLoad->setObjectName(QStringLiteral("globalLoad"));
    formatiereEingabe(m_globalLoad, &ThreeDigitOneDecimalFormatter::formatEditUpdate);
    globalLayout->addWidget(m_globalLoad);
    m_setzen = new QPushButton(QStringLiteral("SETZEN"));
    m_setzen->setObjectName(QStringLiteral("setzen"));
    connect(m_setzen, &QPushButton::clicked, this, &PrintedListReviewDialog::applyGlobalLoad);
    globalLayout->addWidget(m_setzen);
    globalLayout->addStretch(1);
    m_inhalt->addWidget(global);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(280);
    auto* liste = new QWidget;
    auto* zeilen = new QVBoxLayout(liste);
    zeilen->setContentsMargins(0, 0, 0, 0);
    zeilen->setSpacing(6);
    for (ReviewWagonItem& item : m_items)
        zeilen->addWidget(buildWagonRow(item));
    zeilen->addStretch(1);
    scroll->setWidget(liste);
    m_inhalt->addWidget(scroll, 1);

    m_uebernehmen->setEnabled(!m_items.isEmpty());
}

QWidget* PrintedListReviewDialog::buildWagonRow(ReviewWagonItem& item)
{
    const bool dunkel = VeylContext::isDarkMode(this);
    auto* rahmen = new QFrame;
    rahmen->setObjectName(QStringLiteral("wagenZeile"));
    if (item.isKnown)
        rahmen->setStyleSheet(rahmenStil(rahmen->objectName(), {}, 0, QColor(0x9e, 0x9e, 0x9e)));
    else
        rahmen->setStyleSheet(rahmenStil(rahmen->objectName(), kOrange, 30, kOrange));
    auto* zeile = new QHBoxLayout(rahmen);

    item.isSelected = new QCheckBox;
    item.isSelected->setChecked(true);
    zeile->addWidget(item.isSelected);

    auto* mitte = new QVBoxLayout;
    mitte->setSpacing(2);
    auto* nummer = new QLabel(formatWagonNumberUtils(item.number));
    nummer->setObjectName(QStringLiteral("nummer"));
    QFont fest(QStringLiteral("monospace"));
    fest.setStyleHint(QFont::Monospace);
    fest.setPointSizeF(nummer->font().pointSizeF());
    fest.setBold(true);
    nummer->setFont(fest);
    mitte->addWidget(nummer);

    auto* status = new QHBoxLayout;
    status->setSpacing(4);
    QLabel* statusText = nullptr;
    if (item.isKnown) {
        status->addWidget(symbol(QStringLiteral("check_circle"), kGruen, 14));
        const VeylValue gattung =
            item.masterData ? item.masterData->value(QStringLiteral("Gattung")) : VeylValue();
        const bool hatGattung = item.masterData && item.masterData->contains(QStringLiteral("Gattung"));
        const QString text = hatGattung ? (gattung.isText() ? gattung.toText() : gattung.textForm().value_or(QString()))
                                        : QStringLiteral("Vorhanden");
        statusText = farbig(text, dunkel ? QColor(0xbd, 0xbd, 0xbd) : QColor(0x42, 0x42, 0x42));
    } else {
        status->addWidget(symbol(QStringLiteral("warning"), kOrange, 14));
        statusText = farbig(QStringLiteral("Unbekannt"), kOrange);
    }
    statusText->setObjectName(QStringLiteral("status"));
    status->addWidget(statusText);
    status->addStretch(1);
    mitte->addLayout(status);
    if (item.hint) {
        auto* hinweis = farbig(*item.hint, kTiefOrange);
        hinweis->setObjectName(QStringLiteral("hinweis"));
        hinweis->setWordWrap(true);
        QFont klein = hinweis->font();
        klein.setPointSizeF(klein.pointSizeF() * 0.85);
        hinweis->setFont(klein);
        mitte->addWidget(hinweis);
    }
    zeile->addLayout(mitte, 1);

    zeile->addWidget(new QLabel(QStringLiteral("Last:")));
    item.loadController = zahlenfeld(60);
    item.loadController->setObjectName(QStringLiteral("last"));
    formatiereEingabe(item.loadController, &ThreeDigitOneDecimalFormatter::formatEditUpdate);
    zeile->addWidget(item.loadController);

    if (!item.isKnown) {
        auto* bearbeiten = new QToolButton;
        bearbeiten->setObjectName(QStringLiteral("ergaenzen"));
        bearbeiten->setIcon(VeylIcons::icon(QStringLiteral("edit"), kOrange, 20));
        bearbeiten->setToolTip(QStringLiteral("Daten ergänzen"));
        bearbeiten->setAutoRaise(true);
        connect(bearbeiten, &QToolButton::clicked, this, &PrintedListReviewDialog::editMissingWagon);
        zeile->addWidget(bearbeiten);
    }
    return rahmen;
}

void PrintedListReviewDialog::editMissingWagon()
{
    if (VeylSnackBarHost* host = VeylSnackBarHost::of(this)) {
        host->show(VeylSnackBarMessage{
            QStringLiteral("Hinweis: Fehlende Daten können nach dem Import im Detail-Fenster ergänzt werden."), {}, {},
            std::chrono::seconds(4), {}});
    }
}

void PrintedListReviewDialog::applyGlobalLoad()
{
    if (!m_globalLoad)
        return;
    const QString eingabe = m_globalLoad->text();
    if (!alsZahl(eingabe))
        return;
    for (ReviewWagonItem& item : m_items) {
        if (item.isSelected && item.isSelected->isChecked())
            item.loadController->setText(eingabe);
    }
}

void PrintedListReviewDialog::confirmSelection()
{
    QList<VeylMap> records;
    for (const ReviewWagonItem& item : m_items) {
        if (!item.isSelected || !item.isSelected->isChecked())
            continue;
        const double ladung = alsZahl(item.loadController->text()).value_or(0.0);
        VeylMap record;
        if (item.isKnown && item.masterData) {
            record = *item.masterData;
        } else {
            record.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), item.number);
            record.insert(QStringLiteral("Wagennummer"), formatWagonNumberUtils(item.number));
            record.insert(QStringLiteral("Gattung"), QString());
            record.insert(QStringLiteral("Achsen"), 4);
            record.insert(QStringLiteral("LüP"), 0.0);
            record.insert(QStringLiteral("Leergewicht"), 0.0);
        }
        record.insert(QStringLiteral("Gewicht Ladung"), ladung);
        records << record;
    }
    m_ergebnis = std::move(records);
    accept();
}

QCoro::Task<std::optional<QList<VeylMap>>> PrintedListReviewDialog::zeigen(QPointer<QWidget> context,
                                                                           QList<VeylMap> rows,
                                                                           std::optional<QString> title,
                                                                           Nachschlagen nachschlagen)
{
    QPointer<PrintedListReviewDialog> dialog = new PrintedListReviewDialog(
        std::move(rows), std::move(title), std::move(nachschlagen), context ? context->window() : nullptr);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    std::optional<QList<VeylMap>> ergebnis = dialog->ergebnis();
    dialog->deleteLater();
    co_return ergebnis;
}

QCoro::Task<std::optional<QList<VeylMap>>> PrintedListReviewDialog::pruefen(QPointer<QWidget> context, QString title,
                                                                            QList<VeylMap> rows)
{
    return zeigen(std::move(context), std::move(rows), std::move(title));
}

PrintedListReviewDialog::Pruefung PrintedListReviewDialog::pruefung(Nachschlagen nachschlagen)
{
    return [nachschlagen = std::move(nachschlagen)](QPointer<QWidget> context, QString title, QList<VeylMap> rows) {
        return zeigen(std::move(context), std::move(rows), std::move(title), nachschlagen);
    };
}

} // namespace veyl::legacy::wagon_list_pro
