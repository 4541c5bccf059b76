#pragma once

#include "propertystore.h"

#include <QDir>
#include <QStringList>

namespace ruravav {

// The text form of a stored property set, one value a line, so that a designer can diff it:
//
//   # comment
//   MenuCaption1 text "客户分类"
//   MenuItemsMax1 int32 3
//   MenuItemIcon11 picture "customers-MenuItemIcon11.png"   (PNG file beside the set)
//   MenuItemIcon12 png iVBORw0KGgo...                          (PNG embedded as base64)
//
// Other types: int16, bool (true/false). Texts are UTF-8 in double quotes with the escapes
// \" \\ \n \r \t. A line that cannot be read (unknown type, bad number, missing picture) is
// skipped and the rest of the set is still read.
//
// A set is read within bounds: its size and number of lines, the size of each picture, and
// pictures only under the keys the bar reads, from regular files in the set's own folder.
// What is refused for a bound is described, line by line, in problems.
namespace storedsetfile {

enum class Pictures { Beside, Embedded };

constexpr qint64 MaxSetBytes = 16 * 1024 * 1024;
constexpr int MaxLines = 2000;

KX_RURAVAV_EXPORT PropertyStore parse(const QByteArray &text, const QDir &pictureFolder,
                                      QStringList *problems = nullptr);
KX_RURAVAV_EXPORT PropertyStore read(const QString &path, QStringList *problems = nullptr);
// Writes the set, with pictures as PNG files named <set name>-<key>.png beside it or
// embedded; false when a file cannot be written.
KX_RURAVAV_EXPORT bool write(const PropertyStore &store, const QString &path, Pictures pictures);

} // namespace storedsetfile

} // namespace ruravav
