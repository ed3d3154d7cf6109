#pragma once

#include "controlregistry.h"
#include "controlrow.h"

#include <QWidget>

#include <vector>

// Walks the layout table and makes its controls inside `form`, each in its container, at its
// place, in its colours, with its caption or items.
ControlRegistry buildControls(QWidget &form, const std::vector<ControlRow> &layout);
