#pragma once

class QWidget;

// A feature that waits on the network dims its own widget until the answer is in;
// the rest of the screen stays as it is.
void showBusy(QWidget *widget, bool busy);
