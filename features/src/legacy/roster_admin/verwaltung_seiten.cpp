#include "legacy/roster_admin/verwaltung_seiten.h"

#include "legacy/compat/global_popup_menu.h"
#include "legacy/compat/ruduvuza.h"

#include "components/veyl_navigation.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "home/catalog/page_factories.h"
#include "home/frame/veyl_navigator.h"
#include "identity/identity.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace veyl::legacy::roster_admin {

std::optional<compat::AppUser> angemeldetesKonto(const compat::Ruduvuza& ruduvuza)
{
    const std::optional<VeylSession> session = ruduvuza.sitzung();
    if (!session)
        return std::nullopt;
    compat::AppUser konto;
    konto.id = session->user().value();
    konto.tenantId = session->tenant().value();
    konto.roles = VeylRoles::codes(session->roles());
    return konto;
}

QString anzeigename(const compat::AppUser& user)
{
    const QString name = user.displayName.value_or(QString());
    return name.isEmpty() ? user.email : name;
}

QString rgbaText(const QColor& farbe, double deckkraft)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(farbe.red()).arg(farbe.green()).arg(farbe.blue()).arg(deckkraft);
}

QWidget* seiteAus(const QString& pageClass, const QVariantMap& arguments, const QString& title)
{
    VeylPageRequest request{pageClass, arguments, title, QString()};
    QWidget* seite = VeylPageFactories::instance().build(request);
    if (seite && seite->objectName().isEmpty())
        seite->setObjectName(pageClass);
    return seite;
}

void seiteOeffnen(QWidget* context, QWidget* page)
{
    if (!page)
        return;
    VeylNavigator* navigator = context ? VeylNavigator::of(context) : nullptr;
    if (!navigator) {
        delete page;
        return;
    }
    navigator->push(page);
}

void seiteSchliessen(QWidget* context)
{
    VeylNavigator* navigator = context ? VeylNavigator::of(context) : nullptr;
    if (navigator && veylHatSeiteDarunter(context))
        navigator->remove(VeylNavigator::routeOf(context));
}

void meldung(QWidget* context, const QString& text, std::optional<QColor> farbe, std::chrono::milliseconds dauer)
{
    if (!context)
        return;
    VeylSnackBarHost* host = VeylSnackBarHost::of(context);
    if (!host)
        return;
    // A new message replaces the one on screen.
    host->dismiss();
    VeylSnackBarMessage nachricht;
    nachricht.text = text;
    nachricht.duration = dauer;
    nachricht.background = farbe;
    host->show(nachricht);
}

VeylAppBar* verwaltungsLeiste(QWidget* seite, const QString& titel, std::initializer_list<QWidget*> aktionen)
{
    auto* appBar = new VeylAppBar(titel, seite);
    auto* zurueck = new VeylIconButton(QStringLiteral("arrow_back"), QStringLiteral("Zurück"), appBar);
    QObject::connect(zurueck, &QAbstractButton::clicked, seite, [seite] { seiteSchliessen(seite); });
    appBar->setLeading(zurueck);
    for (QWidget* aktion : aktionen)
        appBar->addAction(aktion);
    appBar->addAction(new compat::GlobalPopupMenu(appBar));
    return appBar;
}

QStackedWidget* abschnittRahmen(QWidget* abschnitt, const QString& titel, const QString& einleitung)
{
    auto* spalte = new QVBoxLayout(abschnitt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);
    spalte->addWidget(VeylStyle::label(titel, "titleSmall", abschnitt));
    QLabel* text = VeylStyle::label(einleitung, "bodySmall", abschnitt);
    VeylStyle::setTone(text, "muted");
    text->setWordWrap(true);
    spalte->addWidget(text);
    auto* stapel = new QStackedWidget(abschnitt);
    auto* warten = new VeylCircularProgress(28, 3, stapel);
    warten->setValue(std::nullopt);
    stapel->addWidget(warten);
    spalte->addWidget(stapel);
    return stapel;
}

} // namespace veyl::legacy::roster_admin
