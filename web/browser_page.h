#pragma once
// What the game asks of the page it runs in (browser_page.js): the player's data folder kept in
// the browser's persistent storage, and a word to the page once the game is up.
//
// The folder lives in the page's memory file system over emscripten's IndexedDB file system: it is
// read back from the browser's storage once at start, and written back whenever a file in it has
// changed since the last write, which the host asks for after every frame, so each committed
// transaction of the game database (and each saved key-value file) reaches the storage within the
// frame that made it. Writes do not overlap: a change made during one is written right after it.
//
// Threading: the page's main thread. Failure: a browser that refuses its storage (storage turned
// off, a private window that allows none) or a write it does not keep (no room) is told to the
// player on the page and logged in one line; the game plays on, and the folder is kept in the
// page's memory only, so what is saved then is gone once the page closes.

extern "C" {

// Mounts `folder` over the browser's storage and reads it back, then calls `ready` with `context`;
// also when the browser refused its storage (told to the player), with the folder empty then.
void zd_storage_open(const char* folder, void (*ready)(void* context), void* context);
// Writes the folder back to the storage when a file in it has changed since the last write.
void zd_storage_write_back();
// Tells the page that the game is up and drawing, so it can take its loading screen away.
void zd_page_started();
}
