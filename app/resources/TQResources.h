// The application's compiled-in pictures and their catalogue.
#pragma once

// Puts the pictures and the catalogue into the in-memory file system and loads the catalogue into
// the global resource registry (generated from the catalogue at build time). A second call installs
// no second memory file-system handler.
void InitXmlResource();

// The start-up order: the registry's bitmap and icon handlers, the pictures, then the PNG and ICO
// decoders that turn them into bitmaps when a window asks.
void TQRegisterPictures();
