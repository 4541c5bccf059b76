#include "groupsearch.h"

#include "bounddatasource.h"
#include "datagrid.h"
#include "defaultbutton.h"
#include "likepattern.h"
#include "named.h"
#include "recordlist.h"
#include "twips.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kGroups = QStringLiteral("T_Group_BaseInfor");
}

GroupSearch::GroupSearch(QWidget *parent)
    : QDialog(parent), m_text(named<QLineEdit>("Text1", this)),
      m_grid(named<DataGrid>("DataGrid1", this)),
      m_list(new RecordList(named<BoundDataSource>("Adodc1", this), m_grid,
                            {{"团队编号", "strGroupID"},
                             {"所属线路", "strLineName"},
                             {"团队等级", "strGroupDegree"},
                             {"团队状态", "intGroupState"}},
                            RecordList::Grid::AtOnce, this)) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("团队查询"));
    auto *caption = named<QLabel>("Label1", QStringLiteral("团队编号:"), this);
    caption->setBuddy(m_text);
    auto *find = named<QPushButton>("Command1", QStringLiteral("查询"), this);
    setDefaultButton(find, this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(caption, 0, 0);
    layout->addWidget(m_text, 0, 1);
    layout->addWidget(find, 0, 2);
    layout->addWidget(m_grid, 1, 0, 1, 3);
    setFixedTwips(this, 7500, 5250);

    m_list->open(RecordSource::table(kGroups));
    connect(find, &QPushButton::clicked, this, &GroupSearch::search);
}

BoundDataSource *GroupSearch::source() const {
    return m_list->source();
}

void GroupSearch::search() {
    const QString text = m_text->text();
    if (text.isEmpty())
        m_list->list(RecordSource::table(kGroups));
    else
        m_list->list(RecordSource::table(kGroups,
                                         likepattern::condition(QStringLiteral("StrGroupID")),
                                         {likepattern::containing(text)}));
}
