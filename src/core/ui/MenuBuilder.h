#pragma once
// Builds Qt menus from the menu tables, with the actions of an ActionSet.

#include <QString>

#include "core/MenuTables.h"

class QMenu;
class QWidget;

namespace velora::core::ui {

class ActionSet;

// Fills menu with the items (submenus included). Items with a caption of their own become proxies
// owned by the menu.
void FillMenu(QMenu* menu, std::span<const MenuItem> items, ActionSet& actions);

// A new menu from a table entry.
QMenu* BuildMenu(const MenuDef& def, ActionSet& actions, QWidget* parent);

}  // namespace velora::core::ui
