#include "pro_anleitung_page.h"

#include "pro_hilfe.h"
#include "data/shipped_data.h"

#include "legacy/compat/legacy_di.h"

#include "home/catalog/veyl_app_spec.h"
#include "home/drawer/veyl_close_wait.h"
#include "home/frame/veyl_navigator.h"
#include "home/frame/veyl_shell_scope.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_navigation.h"
#include "components/veyl_widgets.h"
#include "prefs/preferences.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <QCoroSignal>

#include <algorithm>
#include <memory>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString wl(const char* text)
{
    return QString::fromUtf8(text);
}

// A picture fitted to the label's width, keeping its proportions.
class BreitenBild : public QLabel {
public:
    BreitenBild(QPixmap bild, QWidget* parent)
        : QLabel(parent)
        , m_bild(std::move(bild))
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setMinimumWidth(1);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override
    {
        return m_bild.width() > 0 ? breite * m_bild.height() / m_bild.width() : 0;
    }
    QSize sizeHint() const override { return {m_bild.width(), m_bild.height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath rand;
        rand.addRoundedRect(QRectF(rect()), 12, 12);
        maler.setClipPath(rand);
        maler.drawPixmap(rect(), m_bild);
    }

private:
    QPixmap m_bild;
};

// The full-screen picture: centred, zoomable by wheel or pinch up to five times.
class GrossBild : public QWidget {
public:
    GrossBild(QPixmap bild, QWidget* parent)
        : QWidget(parent)
        , m_bild(std::move(bild))
    {
        setAttribute(Qt::WA_AcceptTouchEvents);
        grabGesture(Qt::PinchGesture);
    }
    double zoom() const { return m_zoom; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter maler(this);
        maler.fillRect(rect(), Qt::black);
        if (m_bild.isNull())
            return;
        QSizeF groesse = QSizeF(m_bild.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * m_zoom;
        QRectF ziel(QPointF(0, 0), groesse);
        ziel.moveCenter(QRectF(rect()).center() + m_versatz);
        maler.setRenderHint(QPainter::SmoothPixmapTransform);
        maler.drawPixmap(ziel, m_bild, QRectF(m_bild.rect()));
    }
    void wheelEvent(QWheelEvent* event) override
    {
        const double faktor = event->angleDelta().y() > 0 ? 1.25 : 0.8;
        m_zoom = std::clamp(m_zoom * faktor, 1.0, 5.0);
        if (m_zoom == 1.0)
            m_versatz = {};
        update();
    }
    void mousePressEvent(QMouseEvent* event) override { m_druck = event->position(); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_zoom > 1.0) {
            m_versatz += event->position() - m_druck;
            m_druck = event->position();
            update();
        }
    }

private:
    QPixmap m_bild;
    double m_zoom = 1.0;
    QPointF m_versatz;
    QPointF m_druck;
};

} // namespace

QPixmap proAnleitungBild(const QString& datei)
{
    const QString pfad = QString::fromLatin1(kProAnleitungBilder) + datei;
    QStringList orte = {QStringLiteral(":/") + pfad, QDir(QCoreApplication::applicationDirPath()).filePath(pfad)};
    // The shipped assets: "manual/images/" beside the data folder.
    const QString daten = data_files::shippedDataFolder();
    if (!daten.isEmpty())
        orte << QDir::cleanPath(QDir(daten).filePath(QStringLiteral("../manual/images/") + datei));
    for (const QString& ort : std::as_const(orte)) {
        if (QFile::exists(ort)) {
            QPixmap bild(ort);
            if (!bild.isNull())
                return bild;
        }
    }
    return {};
}

// --- Legend line ------------------------------------------------------------------

ProLegende::ProLegende(int nummer, const ProHilfeEintrag& eintrag, QWidget* parent)
    : QWidget(parent)
    , m_nummer(nummer)
    , m_eintrag(eintrag)
{
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 4, 0, 4);
    zeile->setSpacing(10);
    auto* scheibe = new QLabel(QString::number(nummer), this);
    scheibe->setObjectName(QStringLiteral("legendeNummer"));
    scheibe->setFixedSize(26, 26);
    scheibe->setAlignment(Qt::AlignCenter);
    scheibe->setStyleSheet(QStringLiteral("#legendeNummer { background: #E53935; color: white; font-weight: bold; "
                                          "border-radius: 13px; }"));
    zeile->addWidget(scheibe, 0, Qt::AlignTop);

    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    auto* text = new QLabel(this);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setText(QStringLiteral("<b>%1: </b>%2")
                      .arg(eintrag.titel.toString().toHtmlEscaped(), eintrag.kurz.toString().toHtmlEscaped()));
    spalte->addWidget(text);
    m_lang = VeylStyle::label(eintrag.lang.toString(), "bodySmall", this);
    m_lang->setWordWrap(true);
    m_lang->hide();
    spalte->addWidget(m_lang);
    m_mehr = VeylStyle::textButton(wl("Mehr erfahren"), this);
    spalte->addWidget(m_mehr, 0, Qt::AlignLeft);
    connect(m_mehr, &QPushButton::clicked, this, [this] {
        m_offen = true;
        m_lang->show();
        m_mehr->hide();
        m_mehr->deleteLater();
        m_mehr = nullptr;
    });
    zeile->addLayout(spalte, 1);
}

// --- Section card ------------------------------------------------------------------

ProAnleitungKarte::ProAnleitungKarte(const ProAnleitungAbschnitt& abschnitt, QWidget* parent)
    : QWidget(parent)
    , m_abschnitt(abschnitt)
{
    setObjectName(QStringLiteral("anleitung_") + abschnitt.schluessel.toString());
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    QFrame* karte = VeylStyle::card(this);
    aussen->addWidget(karte);
    auto* spalte = new QVBoxLayout(karte);
    spalte->setContentsMargins(12, 12, 12, 8);
    spalte->setSpacing(8);
    auto* titel = VeylStyle::label(abschnitt.titel.toString(), "titleMedium", karte);
    titel->setWordWrap(true);
    spalte->addWidget(titel);
    m_pixmap = proAnleitungBild(abschnitt.bild());
    if (!m_pixmap.isNull()) {
        m_bild = new BreitenBild(m_pixmap, karte);
        m_bild->setCursor(Qt::PointingHandCursor);
        m_bild->installEventFilter(this);
        spalte->addWidget(m_bild);
    }
    int nummer = 1;
    for (const ProHilfeEintrag* eintrag : abschnitt.eintraege)
        spalte->addWidget(new ProLegende(nummer++, *eintrag, karte));
    spalte->addSpacing(4);
}

QList<ProLegende*> ProAnleitungKarte::legende() const
{
    return findChildren<ProLegende*>();
}

bool ProAnleitungKarte::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bild && event->type() == QEvent::MouseButtonRelease) {
        gross();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProAnleitungKarte::gross()
{
    QWidget* fenster = VeylContext::appWindow(this);
    auto* dialog = new QDialog(fenster ? fenster : window(), Qt::FramelessWindowHint);
    dialog->setObjectName(QStringLiteral("anleitungGross"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* spalte = new QVBoxLayout(dialog);
    spalte->setContentsMargins(0, 0, 0, 0);
    auto* bild = new GrossBild(m_pixmap, dialog);
    spalte->addWidget(bild);
    auto* schliessen = new VeylIconButton(QStringLiteral("close"), wl("Schließen"), bild);
    schliessen->setObjectName(QStringLiteral("grossSchliessen"));
    schliessen->setColorPicker([](const VeylColors&) { return QColor(Qt::white); });
    connect(schliessen, &QAbstractButton::clicked, dialog, &QDialog::close);
    auto* ecke = new QHBoxLayout(bild);
    ecke->setContentsMargins(8, 8, 8, 8);
    ecke->addStretch(1);
    ecke->addWidget(schliessen, 0, Qt::AlignTop);
    if (QWidget* ueber = dialog->parentWidget())
        dialog->setGeometry(ueber->window()->geometry());
    dialog->open();
}

// --- Manual page -------------------------------------------------------------------

QString ProAnleitungPage::titel()
{
    return wl("Anleitung Wagenliste PRO");
}

ProAnleitungPage::ProAnleitungPage(std::optional<QString> abschnitt, QWidget* parent)
    : QWidget(parent)
    , m_abschnitt(std::move(abschnitt))
{
    setObjectName(QStringLiteral("ProAnleitungPage"));
    setWindowTitle(titel());
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    m_rolle = new QScrollArea(this);
    m_rolle->setFrameShape(QFrame::NoFrame);
    m_rolle->setWidgetResizable(true);
    m_rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(12, 12, 12, 12 + 32);
    spalte->setSpacing(12);
    auto* tipp = VeylStyle::label(wl("Tipp: Langes Drücken auf einen Knopf zeigt seine Kurzhilfe."), "bodyMedium",
                                  inhalt);
    tipp->setWordWrap(true);
    spalte->addWidget(tipp);
    for (const ProAnleitungAbschnitt& abschnitt : pro_hilfe::abschnitte()) {
        auto* karte = new ProAnleitungKarte(abschnitt, inhalt);
        m_karten.insert(abschnitt.schluessel.toString(), karte);
        spalte->addWidget(karte);
    }
    spalte->addStretch(1);
    m_rolle->setWidget(inhalt);
    aussen->addWidget(m_rolle);
}

ProAnleitungKarte* ProAnleitungPage::karte(const QString& schluessel) const
{
    return m_karten.value(schluessel);
}

void ProAnleitungPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    if (m_abschnitt)
        QTimer::singleShot(0, this, [this] { zumAbschnitt(); });
}

void ProAnleitungPage::zumAbschnitt()
{
    ProAnleitungKarte* ziel = karte(*m_abschnitt);
    if (!ziel || !ziel->isVisible()) {
        emit angekommen();
        return;
    }
    m_rolle->widget()->layout()->activate();
    QScrollBar* leiste = m_rolle->verticalScrollBar();
    const int oben = ziel->y();
    const int unten = oben + ziel->height() - m_rolle->viewport()->height();
    int wert = leiste->value();
    if (oben < wert)
        wert = oben;
    else if (ziel->height() > m_rolle->viewport()->height() || unten > wert)
        wert = std::min(oben, std::max(unten, oben));
    wert = std::clamp(wert, leiste->minimum(), leiste->maximum());
    auto* animation = new QPropertyAnimation(leiste, "value", this);
    animation->setDuration(300);
    animation->setStartValue(leiste->value());
    animation->setEndValue(wert);
    connect(animation, &QPropertyAnimation::finished, this, &ProAnleitungPage::angekommen);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QWidget* proSeiteZeigen(QWidget* context, QWidget* seite, const QString& titel)
{
    if (VeylNavigator* navigator = VeylNavigator::of(context)) {
        navigator->push(seite);
        return seite;
    }
    // Outside a navigator: the page over the window, closed by its arrow.
    QWidget* fenster = VeylContext::appWindow(context);
    auto* dialog = new QDialog(fenster ? fenster : context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* spalte = new QVBoxLayout(dialog);
    spalte->setContentsMargins(0, 0, 0, 0);
    auto* leiste = new VeylAppBar(titel, dialog);
    auto* zurueck = new VeylIconButton(QStringLiteral("arrow_back"), QStringLiteral("Zurück"), leiste);
    QObject::connect(zurueck, &QAbstractButton::clicked, dialog, &QDialog::reject);
    leiste->setLeading(zurueck);
    spalte->addWidget(leiste);
    seite->setParent(dialog);
    spalte->addWidget(seite, 1);
    if (fenster)
        dialog->resize(fenster->size());
    dialog->open();
    return seite;
}

ProAnleitungPage* oeffneProAnleitung(QWidget* context, std::optional<QString> abschnitt)
{
    auto* seite = new ProAnleitungPage(std::move(abschnitt));
    proSeiteZeigen(context, seite, ProAnleitungPage::titel());
    return seite;
}

// --- First-time hint ----------------------------------------------------------------

ProHilfeHinweisDialog::ProHilfeHinweisDialog(bool untereLeiste, QWidget* parent)
    : QDialog(parent)
    , m_untereLeiste(untereLeiste)
{
    setObjectName(QStringLiteral("proHilfeHinweis"));
    setWindowTitle(wl("Hilfe zur Wagenliste PRO"));
    auto* aussen = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new VeylIconView(QStringLiteral("menu_book"), 24, this));
    kopf->addWidget(VeylStyle::label(wl("Hilfe zur Wagenliste PRO"), "titleLarge", this), 1);
    aussen->addLayout(kopf);

    auto* rolle = new QScrollArea(this);
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setWidgetResizable(true);
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);
    const QPixmap bild = proAnleitungBild(QStringLiteral("pro_leiste_wischen.webp"));
    if (!bild.isNull())
        spalte->addWidget(new BreitenBild(bild, inhalt));
    auto text = [&](const QString& s) {
        QLabel* l = VeylStyle::label(s, "bodyMedium", inhalt);
        l->setWordWrap(true);
        spalte->addWidget(l);
    };
    text(wl("Die obere Leiste lässt sich nach links und rechts wischen – dort liegen weitere Knöpfe."));
    if (untereLeiste)
        text(wl("Die untere Leiste holt ein Wisch vom unteren Bildschirmrand nach oben."));
    text(wl("Lange auf einen Knopf drücken zeigt kurz, was er tut – „Mehr erfahren“ erklärt ausführlich.\n\n"
            "Die Anleitung mit Bildern öffnet das Buch-Symbol oben links in der Leiste."));
    m_nichtMehr = new QCheckBox(wl("Nicht mehr anzeigen"), inhalt);
    spalte->addWidget(m_nichtMehr);
    spalte->addStretch(1);
    rolle->setWidget(inhalt);
    aussen->addWidget(rolle, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    m_zurAnleitung = VeylStyle::textButton(wl("Zur Anleitung"), this);
    m_verstanden = VeylStyle::filledButton(wl("Verstanden"), this);
    m_verstanden->setDefault(true);
    knoepfe->addWidget(m_zurAnleitung);
    knoepfe->addWidget(m_verstanden);
    aussen->addLayout(knoepfe);
    connect(m_zurAnleitung, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_verstanden, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 480);
}

bool proUntereLeisteGezeigt(const QWidget* widget)
{
    const VeylShellScope* scope = VeylShellScope::maybeOf(widget);
    if (!scope || scope->barHidden() || !scope->spec())
        return false;
    return scope->spec()->destinations.size() >= 4;
}

QCoro::Task<void> proHilfeHinweisZeigen(QPointer<QWidget> seite, ProHilfeHinweisUmgebung umgebung)
{
    prefs::Preferences* einstellungen =
        umgebung.preferences ? umgebung.preferences : compat::LegacyDi::find<prefs::Preferences>();
    const QString schluessel = QString::fromLatin1(kProHilfeHinweisAus);
    if (einstellungen && einstellungen->getBool(schluessel).value_or(false))
        co_return;
    if (!seite || !seite->isVisible())
        co_return;
    QWidget* fenster = VeylContext::appWindow(seite);
    QPointer<ProHilfeHinweisDialog> dialog =
        new ProHilfeHinweisDialog(proUntereLeisteGezeigt(seite), fenster ? fenster : seite.data());
    int ergebnis = QDialog::Rejected;
    if (umgebung.zeigen) {
        ergebnis = co_await umgebung.zeigen(dialog);
    } else {
        auto gemerkt = std::make_shared<int>(QDialog::Rejected);
        QObject::connect(dialog.data(), &QDialog::finished, dialog.data(), [gemerkt](int r) { *gemerkt = r; });
        dialog->open();
        co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
        ergebnis = *gemerkt;
    }
    const bool nichtMehr = dialog && dialog->nichtMehr()->isChecked();
    if (dialog)
        dialog->deleteLater();
    if (nichtMehr && einstellungen)
        einstellungen->setBool(schluessel, true);
    if (ergebnis != QDialog::Accepted || !seite || !seite->isVisible())
        co_return;
    if (umgebung.anleitung) {
        co_await umgebung.anleitung(seite);
        co_return;
    }
    QPointer<QWidget> anleitung = oeffneProAnleitung(seite);
    if (anleitung)
        co_await home::veylUntilClosed(anleitung.data(), &QObject::destroyed);
}

} // namespace veyl::legacy::wagon_list_pro
