// The exports that pass their arguments on to the SDK function of the same name take the same
// parameters, each record of the bridge in place of the SDK's own: kept in step by the compiler.
#include <tuple>
#include <type_traits>

#include "tqbridge.h"
#include "tqsdk32.h"

namespace {

template <class T> struct SdkSide { using type = T; };
template <> struct SdkSide<TQILDriverRec*> { using type = TQDriverRec*; };
template <> struct SdkSide<TQILCameraRec*> { using type = TQCameraRec*; };
template <> struct SdkSide<TQILStatusRec*> { using type = TQStatusRec*; };
template <> struct SdkSide<TQILConfigRec*> { using type = TQConfigRec*; };
template <> struct SdkSide<TQILImageProcRec*> { using type = TQImageProcRec*; };
template <> struct SdkSide<TQILOutputWindowRec*> { using type = TQOutputWindowRec*; };
template <> struct SdkSide<TQILPreviewInfoRec*> { using type = TQPreviewInfoRec*; };

template <class Bridge, class Sdk> struct SameShape : std::false_type {};
template <class... B, class... S>
struct SameShape<int16_t(TQIL_CALL*)(B...), int16_t(TQ_CALL*)(S...)>
    : std::is_same<std::tuple<typename SdkSide<B>::type...>, std::tuple<S...>> {};

#define SAME_SHAPE(name) \
  static_assert(SameShape<decltype(&TQIL##name), decltype(&TQ##name)>::value, #name " differs from the SDK's")

SAME_SHAPE(OpenDriver);
SAME_SHAPE(CloseDriver);
SAME_SHAPE(OpenCamera);
SAME_SHAPE(CloseCamera);
SAME_SHAPE(ResetCamera);
SAME_SHAPE(GetStatus);
SAME_SHAPE(GetConfig);
SAME_SHAPE(SetConfig);
SAME_SHAPE(GetImageProcessing);
SAME_SHAPE(SetImageProcessing);
SAME_SHAPE(GetOutputWindow);
SAME_SHAPE(SetOutputWindow);
SAME_SHAPE(DeletePicture);
SAME_SHAPE(CopyMemToCard);
SAME_SHAPE(PreviewGetInfo);
SAME_SHAPE(PreviewErase);
SAME_SHAPE(AlbumGetAvailable);
SAME_SHAPE(AlbumSetAvailable);
SAME_SHAPE(AlbumSetActive);
SAME_SHAPE(AlbumGetAllName);
SAME_SHAPE(AlbumErase);
SAME_SHAPE(AlbumChangeName);
SAME_SHAPE(AlbumGetPictureName);
SAME_SHAPE(AlbumMoveImage);
// The others take a thumbnail or a transfer's buffers as other parameters on each side, and
// their exports convert them.

}  // namespace
