#pragma once

#include "legacy/compat/app_user.h"

#include <QColor>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <initializer_list>
#include <optional>

class QStackedWidget;
class QWidget;

namespace veyl {
class VeylAppBar;
}

namespace veyl::compat {
class Ruduvuza;
}

namespace veyl::legacy::roster_admin {

// The signed-in account as the administration pages see it: id, tenant and
// the session's role codes unchanged (management codes included); none when
// nobody is signed in.
std::optional<compat::AppUser> angemeldetesKonto(const compat::Ruduvuza& ruduvuza);

// The display name, or the e-mail when there is none.
QString anzeigename(const compat::AppUser& user);
// "rgba(r,g,b,a)" of a colour at an opacity, for style sheets.
QString rgbaText(const QColor& farbe, double deckkraft);

// The colours that carry meaning on the administration pages.
namespace verwaltungsFarben {
inline const QColor blau{0x19, 0x76, 0xD2};
inline const QColor gruen{0x38, 0x8E, 0x3C};
inline const QColor orange{0xF5, 0x7C, 0x00};
inline const QColor rot{0xD3, 0x2F, 0x2F};
inline const QColor grau{0x9E, 0x9E, 0x9E};
inline const QColor dunkelgrau{0x75, 0x75, 0x75};
inline const QColor lila{0x7B, 0x1F, 0xA2};
} // namespace verwaltungsFarben

// The page of a class from the page registry (the shared placeholder until
// the class has its page), named after the class.
QWidget* seiteAus(const QString& pageClass, const QVariantMap& arguments, const QString& title);
// Pushes the page over the one the context lies in; without a navigator the
// page is deleted.
void seiteOeffnen(QWidget* context, QWidget* page);
// Removes the route of the context when a route lies below it.
void seiteSchliessen(QWidget* context);

// The title bar of a page opened over another: back (closes the page), the
// page's own actions in order, then the global menu.
VeylAppBar* verwaltungsLeiste(QWidget* seite, const QString& titel, std::initializer_list<QWidget*> aktionen);

// The frame of a company section on the settings pages: the bold title, the
// introduction in small muted text and below them a stack holding a
// progress indicator (index 0); the caller adds its content as index 1.
QStackedWidget* abschnittRahmen(QWidget* abschnitt, const QString& titel, const QString& einleitung);

// A short message of the screen the context lies in; dropped without one.
void meldung(QWidget* context, const QString& text, std::optional<QColor> farbe = std::nullopt,
             std::chrono::milliseconds dauer = std::chrono::milliseconds(4000));

} // namespace veyl::legacy::roster_admin
