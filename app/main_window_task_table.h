#pragma once

class QTableWidget;
class QWidget;

namespace tov {

// MSHFlexGrid1: the media task table, its columns set up and holding its placeholder row.
QTableWidget* makeTaskTable(QWidget* parent);

} // namespace tov
