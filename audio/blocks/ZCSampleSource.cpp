// The source interface's destructor.
#include "audio/blocks/ZCSampleSource.h"

ZCSampleSource::~ZCSampleSource() = default;
