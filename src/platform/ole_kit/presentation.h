// How an object looks: its metafile and icon pictures, the aspect that its cache keeps, and the shading of an open one.
#pragma once

#include "platform/ole_kit/com.h"

/// Frees a METAFILEPICT block together with its metafile.
void KitFreePicture(HGLOBAL picture);
using MetafilePicture = ScopedHandle<HGLOBAL, KitFreePicture>;

/// Has the object draw itself into a picture. An extent, in HIMETRIC, that is not positive stands for the object's own.
MetafilePicture KitRenderPicture(IViewObject2& view, DWORD aspect, SIZEL extent, DVTARGETDEVICE* device);

/// The icon and label that the data offers, if it does.
MetafilePicture KitIconPicture(IDataObject* data);

/// The picture stays the caller's.
HRESULT KitSetIconInCache(IOleObject& object, HGLOBAL icon);

enum class OldAspect { Keep, Delete };

/// Caches another aspect of the object, asks for its view notices, and stores it in `aspect`. `icon` may be null.
/// S_FALSE means that the cache stays empty until the object has run.
HRESULT OleStdSwitchDisplayAspect(IOleObject& object, DWORD& aspect, DWORD newAspect, HGLOBAL icon, OldAspect old,
                                  IAdviseSink& sink);

/// Has the cache keep whatever format draws the aspect best. `adviseFlags` are ADVF values.
HRESULT KitCacheAspect(IOleObject& object, DWORD aspect, DWORD adviseFlags);

/// Lays diagonal lines over a rectangle, the sign that an object is open in its server's window.
void KitDrawShading(HDC dc, const RECT& rect);
