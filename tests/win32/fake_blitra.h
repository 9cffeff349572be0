// What the recording stand-in for blitra.dll answers, and how the tests read
// its record (fake_log, fake_log_clear, looked up in the loaded library).
#ifndef ORBELUNE_FAKE_BLITRA_H
#define ORBELUNE_FAKE_BLITRA_H

enum { FAKE_CELL_W = 7, FAKE_CELL_H = 15 };

#endif
