#include "gelieferte_datei.h"

#include "data/shipped_data.h"
#include "json/veyl_json.h"

#include <QHash>

namespace veyl::legacy::wagon_list_pro {
namespace {

struct GdAblage {
    QString folder;
    QHash<QString, VeylValue> parsed;
};

GdAblage& gdAblage()
{
    static GdAblage ablage;
    return ablage;
}

} // namespace

VeylValue GelieferteDatei::json(const QString& name)
{
    GdAblage& ablage = gdAblage();
    const auto found = ablage.parsed.constFind(name);
    if (found != ablage.parsed.constEnd())
        return *found;
    VeylValue value = VeylJson::parse(data_files::readShippedFile(name, ablage.folder));
    ablage.parsed.insert(name, value);
    return value;
}

void GelieferteDatei::setOrdner(const QString& folder)
{
    gdAblage().folder = folder;
    gdAblage().parsed.clear();
}

} // namespace veyl::legacy::wagon_list_pro
