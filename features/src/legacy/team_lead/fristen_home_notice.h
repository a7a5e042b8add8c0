#pragma once

class QWidget;

namespace veyl::legacy::team_lead {

// The home notice of due supervisions and trainings; nothing while the team
// leads' deadlines are not part of this build.
QWidget* fristenHomeNotice(QWidget* parent);

} // namespace veyl::legacy::team_lead
