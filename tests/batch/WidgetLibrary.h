#pragma once

// Whether Qt's library of widgets is loaded into this process.
bool WidgetLibraryLoaded();
