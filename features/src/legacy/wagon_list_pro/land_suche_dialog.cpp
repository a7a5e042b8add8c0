#include "land_suche_dialog.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoroSignal>

#include <chrono>

namespace veyl::legacy::wagon_list_pro {

namespace {

QLabel* fett(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// One result row: flag and UIC number at the left, the name, the ISO code
// as a badge at the right.
QWidget* landZeile(const UicLand& land, QWidget* parent)
{
    auto* zeile = new QWidget(parent);
    zeile->setObjectName(QStringLiteral("landZeile"));
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(12);

    auto* links = new QWidget(zeile);
    links->setFixedWidth(48);
    auto* spalte = new QVBoxLayout(links);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    auto* flagge = new QLabel(land.flagge(), links);
    flagge->setObjectName(QStringLiteral("landFlagge"));
    flagge->setAlignment(Qt::AlignCenter);
    QFont gross = flagge->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.4);
    flagge->setFont(gross);
    auto* uic = fett(land.uic, links);
    uic->setObjectName(QStringLiteral("landUic"));
    uic->setAlignment(Qt::AlignCenter);
    VeylStyle::setTone(uic, "muted");
    spalte->addWidget(flagge);
    spalte->addWidget(uic);
    layout->addWidget(links);

    auto* name = new QLabel(land.name, zeile);
    name->setObjectName(QStringLiteral("landName"));
    layout->addWidget(name, 1);

    auto* iso = fett(land.iso, zeile);
    iso->setObjectName(QStringLiteral("landIso"));
    iso->setAlignment(Qt::AlignCenter);
    iso->setContentsMargins(8, 2, 8, 2);
    veylOnThemeChange(iso, [iso] {
        const VeylColorScheme farben = VeylContext::colors(iso);
        iso->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 6px; }")
                               .arg(farben.primaryContainer.name(), farben.onPrimaryContainer.name()));
    });
    layout->addWidget(iso);
    return zeile;
}

} // namespace

LandSucheDialog::LandSucheDialog(QWidget* parent)
    : QDialog(parent)
    , m_suche(new QLineEdit(this))
    , m_loeschen(new VeylIconButton(QStringLiteral("close"), QStringLiteral("Suche löschen")))
    , m_status(new QLabel(this))
    , m_stapel(new QStackedWidget(this))
    , m_liste(new QListWidget(this))
    , m_keinLand(new QLabel(QStringLiteral("Kein Land gefunden."), this))
{
    setWindowTitle(QStringLiteral("Land wählen"));
    setObjectName(QStringLiteral("landSucheDialog"));
    setModal(true);
    setMaximumSize(kMaxBreite, kMaxHoehe);
    resize(kMaxBreite, kMaxHoehe);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 8, 12);
    layout->setSpacing(8);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(12);
    auto* globus = new VeylIconView(QStringLiteral("travel_explore"), 24, this);
    globus->setColorPicker([this](const VeylColors&) { return VeylContext::colors(this).primary; });
    kopf->addWidget(globus);
    kopf->addWidget(fett(QStringLiteral("Land wählen"), this), 1);
    auto* schliessen = new VeylIconButton(QStringLiteral("close"), QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("landSchliessen"));
    connect(schliessen, &QAbstractButton::clicked, this, &QDialog::reject);
    kopf->addWidget(schliessen);
    layout->addLayout(kopf);

    m_suche->setObjectName(QStringLiteral("landSuche"));
    m_suche->setPlaceholderText(QStringLiteral("Land, ISO-Code oder UIC-Nummer…"));
    auto* suchReihe = new QHBoxLayout(m_suche);
    suchReihe->setContentsMargins(10, 0, 4, 0);
    suchReihe->setSpacing(0);
    suchReihe->addWidget(new VeylIconView(QStringLiteral("search"), 20), 0, Qt::AlignVCenter);
    suchReihe->addStretch(1);
    m_loeschen->setGlyphSize(18);
    m_loeschen->setMinimumTapSize(36);
    m_loeschen->setVisible(false);
    suchReihe->addWidget(m_loeschen, 0, Qt::AlignVCenter);
    m_suche->setTextMargins(24, 0, 32, 0);
    m_suche->setMinimumHeight(40);
    layout->addWidget(m_suche);

    m_status->setObjectName(QStringLiteral("landStatus"));
    VeylStyle::setTextStyle(m_status, "bodySmall");
    VeylStyle::setTone(m_status, "muted");
    layout->addWidget(m_status);

    m_liste->setObjectName(QStringLiteral("landListe"));
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setStyleSheet(QStringLiteral("QListWidget::item { border-bottom: 1px solid palette(mid); }"));
    m_keinLand->setAlignment(Qt::AlignCenter);
    VeylStyle::setTone(m_keinLand, "muted");
    m_stapel->addWidget(m_liste);
    m_stapel->addWidget(m_keinLand);
    layout->addWidget(m_stapel, 1);

    auto* fuss = new QHBoxLayout;
    fuss->setSpacing(8);
    fuss->addWidget(new VeylIconView(QStringLiteral("info"), 16, this), 0, Qt::AlignTop);
    auto* hinweis = new QLabel(QStringLiteral("Links die UIC-Nummer aus der Fahrzeugnummer, rechts der ISO-Code. "
                                              "In Feld 5 gehört der ISO-Code."),
                               this);
    hinweis->setObjectName(QStringLiteral("landFuss"));
    hinweis->setWordWrap(true);
    VeylStyle::setTextStyle(hinweis, "bodySmall");
    VeylStyle::setTone(hinweis, "muted");
    fuss->addWidget(hinweis, 1);
    layout->addLayout(fuss);

    connect(m_suche, &QLineEdit::textChanged, this, [this] { aktualisieren(); });
    connect(m_loeschen, &QAbstractButton::clicked, m_suche, &QLineEdit::clear);
    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { waehle(m_liste->row(item)); });
    aktualisieren();
    QTimer::singleShot(0, m_suche, qOverload<>(&QWidget::setFocus));
}

void LandSucheDialog::aktualisieren()
{
    const QString suche = m_suche->text().trimmed();
    m_loeschen->setVisible(!suche.isEmpty());
    m_treffer = uicLaenderSuche(suche);
    if (suche.isEmpty())
        m_status->setText(QStringLiteral("Nachbarländer zuerst – tippen Sie zum Suchen."));
    else
        m_status->setText(QString::number(m_treffer.size()) +
                          (m_treffer.size() == 1 ? QStringLiteral(" Land") : QStringLiteral(" Länder")));
    m_liste->clear();
    for (const UicLand& land : m_treffer) {
        auto* item = new QListWidgetItem(m_liste);
        QWidget* zeile = landZeile(land, m_liste);
        item->setSizeHint(zeile->sizeHint());
        m_liste->setItemWidget(item, zeile);
    }
    m_stapel->setCurrentWidget(m_treffer.isEmpty() ? static_cast<QWidget*>(m_keinLand) : m_liste);
}

void LandSucheDialog::waehle(int zeile)
{
    if (zeile < 0 || zeile >= m_treffer.size())
        return;
    m_gewaehlt = m_treffer.at(zeile);
    accept();
}

QCoro::Task<std::optional<UicLand>> showLandSuche(QPointer<QWidget> context)
{
    QPointer<LandSucheDialog> dialog = new LandSucheDialog(context ? context->window() : nullptr);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished, std::chrono::milliseconds{-1});
    if (!dialog)
        co_return std::nullopt;
    const std::optional<UicLand> land = dialog->gewaehlt();
    dialog->deleteLater();
    co_return land;
}

} // namespace veyl::legacy::wagon_list_pro
