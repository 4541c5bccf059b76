#pragma once

#include <QImage>

namespace ruravav {

// Item icons are 32 x 32. These bounds keep a broken or hostile picture, from a stored set
// or an address, from costing more than a few hundred kilobytes to read and hold.
constexpr qint64 MaxPictureBytes = 256 * 1024;
constexpr int MaxPictureSide = 256;

// The picture in bytes, or a null image. A picture refused for a bound leaves the reason,
// in words for the user, in refusal; an unreadable one leaves it empty.
QImage decodePicture(const QByteArray &bytes, QString *refusal = nullptr);

QString tooManyBytesMessage();

} // namespace ruravav
