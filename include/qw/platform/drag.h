// SPDX-License-Identifier: MIT
// The platform controls' own drag within the application and gestures:
// the states and events of a drag, and the gesture information.
#pragma once

#include <cstdint>
#include <functional>

#include "qw/platform/export.h"
#include "qw/platform/types.h"
#include "qw/platform/window.h"

namespace qw {

enum TDragState : uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

using TStartDragEvent = std::function<void(TObject* Sender, TObject*& DragObject)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int32_t X, int32_t Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int32_t X, int32_t Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int32_t X, int32_t Y)>;

// Gesture ids (GID_*) and flags (GF_*), as WM_GESTURE reports them.
constexpr uint32_t GID_BEGIN = 1, GID_END = 2, GID_ZOOM = 3, GID_PAN = 4, GID_ROTATE = 5, GID_TWOFINGERTAP = 6,
                   GID_PRESSANDTAP = 7;
constexpr uint32_t GF_BEGIN = 1, GF_INERTIA = 2, GF_END = 4;

enum TGestureFlag : uint8_t { gfBegin, gfInertia, gfEnd };

struct TGestureEventInfo {
  uint32_t GestureID = 0;  // GID_*
  TPoint Location;         // client pixels
  uint32_t Flags = 0;      // GF_*
  uint64_t Arguments = 0;
};

using TGestureEvent = std::function<void(TObject* Sender, const TGestureEventInfo& EventInfo, bool& Handled)>;

// The extra information of mouse messages made from pen and touch input,
// with its low 8 bits cleared.
constexpr uint32_t MI_WP_SIGNATURE = 0xFF515700u;
constexpr uint32_t SIGNATURE_MASK = 0xFFFFFF00u;

// The extra information of the message being handled (0 for one the
// mouse made), and its setting by the input edge.
QW_API uintptr_t GetMessageExtraInfo();
QW_API void SetMessageExtraInfo(uintptr_t info);

// WM_GESTURE carries the gesture id in wParam and a handle in lParam that
// names its information while the message is handled.
QW_API bool GetGestureInfo(LPARAM handle, TGestureEventInfo& info);
// Sends WM_GESTURE for `info` to `hwnd` (the input edge's part).
QW_API void SendGesture(HWND hwnd, const TGestureEventInfo& info);

}  // namespace qw
