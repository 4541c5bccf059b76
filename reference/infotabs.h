#pragma once

#include "recordpaneldescription.h"

#include <QVector>

// The reference-data tabs, each a record panel described as data.
namespace infotabs {
// 火车, 汽车, 轮船, 飞机 of Form8.
const QVector<RecordPanelDescription> &transport();
// 景点信息, 酒店信息, 旅行社信息, 特色餐饮, 购物场所 of Form75.
const QVector<RecordPanelDescription> &local();
// 订票点, 签证公司, 导游公司, 旅游车公司 of Form76.
const QVector<RecordPanelDescription> &suppliers();
} // namespace infotabs
