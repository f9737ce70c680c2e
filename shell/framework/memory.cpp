// The memory a hidden screen gives back.
#include "memory.h"

#include "pictures.h"
#include "screen.h"

#include <QBackingStore>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace shell {

void letGoOfHidden(Screen &hidden, const Screen &next)
{
    if (QBackingStore *pixels = hidden.backingStore())
        pixels->resize(QSize(1, 1));
    const PictureSpec *picture = hidden.layout().picture;
    const PictureSpec *nextPicture = next.layout().picture;
    if (picture && !(nextPicture && nextPicture->resource == picture->resource))
        releasePicture(picture->resource, hidden.devicePixelRatioF());
#ifdef __GLIBC__
    // The C library keeps freed blocks inside its heap resident until asked to give them back.
    malloc_trim(0);
#endif
}

} // namespace shell
