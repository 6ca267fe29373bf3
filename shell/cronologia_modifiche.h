#pragma once
// The change history shown from the Help menu: the releases and their
// changes read from "brx4700_tracker.xml" in the installed data folder.

#include <QString>
#include <QStringList>

class XmlNode;

namespace mCronologia {

inline constexpr const char* NomeFile = "brx4700_tracker.xml";

// One entry per release with a version ("<Bold>Versione v del d</Bold>",
// in the dialog's markup, the version and date escaped), then one per
// change (its Description, escaped), in file order. Every element after the
// first Release is a release, every element after a release's first Issue
// is a change, whatever its tag.
QStringList VociCronologia(const XmlNode& radice);
// The same from the file; none when it is missing or unreadable.
QStringList VociCronologiaDaFile(const QString& percorso);

} // namespace mCronologia
