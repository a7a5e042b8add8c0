#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace veyl::compat {

// A matching key for company names that ignores case, accents, legal-form
// words and punctuation: "Muster Transport GmbH" and "MUSTER-TRANSPORT gmbh"
// give the same key. "" for none.
QString kundenSchluessel(const std::optional<QString>& name);

// Whether a searched name stands for the customer: equal keys, an alias's
// key, or the part before "(" of either name.
bool passt(const QString& gesucht, const QString& kunde, const QStringList& aliase = {});

// The first customer that `passt`, or none.
template <typename T>
std::optional<T> findeKunde(const QString& gesucht, const QList<T>& kunden,
                            const std::function<QStringList(const T&)>& aliaseVon,
                            const std::function<QString(const T&)>& nameVon)
{
    for (const T& kunde : kunden) {
        if (passt(gesucht, nameVon(kunde), aliaseVon(kunde)))
            return kunde;
    }
    return std::nullopt;
}

} // namespace veyl::compat
