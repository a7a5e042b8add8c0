#pragma once

#include "roster_admin/tag_inhalt.h"

#include <QDate>
#include <QList>
#include <QString>

namespace veyl::roster_admin {

// "Mo 06.01.2025": the weekday's abbreviation (Monday first), the day, the
// month and the year in full.
QString tagText(const QDate& datum);
// "06.01.": day and month.
QString tagKurz(const QDate& datum);
// The labels of the given kinds of protected day content, each once, in
// their fixed order (never the order given): "Ist-Zeiten, Pausen und
// Auslagen"; one label alone; nothing gives the empty text.
QString schutzListe(const QList<Schutzart>& arten);
// The label of one kind ("Warte- und Standzeiten").
QString schutzName(Schutzart art);

} // namespace veyl::roster_admin
