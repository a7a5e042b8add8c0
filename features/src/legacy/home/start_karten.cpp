#include "start_karten.h"

namespace veyl::legacy::home {

QWidget* meinDienstStartKarte(QWidget*)
{
    return nullptr;
}

QWidget* meinMonatStartKarte(QWidget*)
{
    return nullptr;
}

QWidget* chatStartKarte(QWidget*)
{
    return nullptr;
}

QWidget* wagenlistenStartKarte(QWidget*)
{
    return nullptr;
}

QWidget* meinFahrzeugStartKarte(QWidget*)
{
    return nullptr;
}

} // namespace veyl::legacy::home
