#pragma once

class QtUi;

// Registers the view of every screen that has one.
void registerAppViews(QtUi& ui);
