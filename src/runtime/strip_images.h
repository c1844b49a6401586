// The small images of strips, menus and lists. Each module keeps its images in a colour strip and a mask strip; a
// caller turns an image id into an image number once, and draws by that number. Number 0 is no image.
#pragma once

#include <cstdint>

#include "platform/base/win32.h"

/// Where one part of an image lies in its strip and in the image's cell.
struct StripImagePart {
    int stripTop = 0;
    int left = 0;  ///< The same in the strip and in the cell.
    int width = 0;
    int height = 0;  ///< 0 when the image has no such part.
    int cellTop = 0;
};

/// All that is needed to draw an image: an icon, or two parts with their strips.
struct StripImage {
    int id = 0;
    StripImagePart colour;
    StripImagePart mask;
    HBITMAP colourStrip = nullptr;
    HBITMAP maskStrip = nullptr;
    HICON icon = nullptr;
};

/// Numbers of the images that lists and trees share, looked up by `AppLoadStripImages`.
struct CommonImages {
    int trueTypeFace = 0;
    int printerFace = 0;
    int openFolder = 0;
    int closedFolder = 0;
    int leaf = 0;
};
inline CommonImages AppCommonImages;

/// The number of an image of the shared library (null) or the main module, or 0.
int AppStripImageIndex(HINSTANCE module, int imageId);

/// The number of a system icon such as `IDI_HAND`, or 0. The same icon always gives the same number.
int AppSystemIconId(const char* systemIcon);

/// Gives a number back. The strips stay loaded until exit, so this always succeeds.
bool AppFreeStripImage(int number);

/// The image with a number, or null. Valid until the next number is looked up.
const StripImage* AppFindStripImage(int number);

/// The memory device context that holds a strip while it is copied, made on first use to suit `target`.
HDC AppStripDc(HDC target);

/// Finds the images that lists and trees share; one that is missing is drawn as nothing.
void AppLoadStripImages();
void AppFreeCommonImages();
void AppFreeStripBitmaps();
