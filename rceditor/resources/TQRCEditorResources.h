// The editor's compiled-in pictures: InitXmlResource (made by the resource compiler from the
// editor's catalogue) puts the 127 files into the in-memory file system and loads the catalogue; a
// second call installs no second memory file-system handler.
#pragma once

void InitXmlResource();

// The start-up order: the registry's bitmap and icon handlers, the pictures, then the PNG and ICO
// decoders that turn them into bitmaps when a window asks.
// Once a process; later calls do nothing.
void TQRCRegisterPictures();
