#include "pagetabs.h"

// A desktop window keeps its own round of Tab stops.
void openTabsToPage(QWidget & /*window*/)
{}
