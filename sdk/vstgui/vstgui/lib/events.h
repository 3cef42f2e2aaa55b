// Stands in for VSTGUI's events.h: Event, EventType, modifiers, mouse wheel and keyboard events.
#pragma once

#include "cpoint.h"
#include <initializer_list>

namespace VSTGUI {

enum class EventType : uint32_t
{
	Unknown,
	MouseDown,
	MouseMove,
	MouseUp,
	MouseCancel,
	MouseEnter,
	MouseExit,
	MouseWheel,
	ZoomGesture,
	KeyUp,
	KeyDown,
};

enum class ModifierKey : uint32_t
{
	// One bit per key, so a Modifiers value holds any combination; None is the empty set.
	Shift = 1 << 0,
	Alt = 1 << 1,
	Control = 1 << 2,
	Super = 1 << 3,
	None = 0
};

struct Modifiers
{
	Modifiers () = default;
	Modifiers (const Modifiers&) = default;
	explicit Modifiers (ModifierKey key) : data (static_cast<uint32_t> (key)) {}

	bool empty () const { return data == 0; }
	bool has (ModifierKey key) const { return (data & static_cast<uint32_t> (key)) != 0; }
	// An exact match: with Shift and Control held, is(Shift) is false while has(Shift) is true.
	bool is (ModifierKey key) const { return data == static_cast<uint32_t> (key); }
	// The keys are ORed into one mask and compared exactly, so repeats collapse and is({Shift,
	// Control}) holds only when exactly those two are held.
	bool is (const std::initializer_list<ModifierKey>& keys) const
	{
		uint32_t d = 0;
		for (auto k : keys)
			d |= static_cast<uint32_t> (k);
		return data == d;
	}
	// Compares like is, exactly, not like has.
	bool operator== (const ModifierKey& key) const { return is (key); }
	bool operator== (const Modifiers& o) const { return data == o.data; }
	bool operator!= (const Modifiers& o) const { return data != o.data; }

	void add (ModifierKey key) { data |= static_cast<uint32_t> (key); }
	// Clears only that key's bit; the others stay.
	void remove (ModifierKey key) { data &= ~static_cast<uint32_t> (key); }
	void clear () { data = 0; }
	Modifiers& operator= (const Modifiers&) = default;
	Modifiers& operator= (ModifierKey key)
	{
		data = static_cast<uint32_t> (key);
		return *this;
	}

private:
	uint32_t data {0};
};

struct Event
{
	Event () = default;
	explicit Event (EventType t) : type (t) {}
	Event (const Event&) = default;
	Event& operator= (const Event&) = default;
	virtual ~Event () = default;

	EventType type {EventType::Unknown};
	uint64_t id {0};
	uint64_t timestamp {0};
	// Set by a handler; CViewContainer stops passing a wheel event to further children once it is
	// true.
	bool consumed {false};
};

struct ModifierEvent : Event
{
	using Event::Event;
	Modifiers modifiers;
};

struct MousePositionEvent : ModifierEvent
{
	using ModifierEvent::ModifierEvent;
	// Its coordinate space depends on the holder: containers shift it into children's coordinates
	// while passing it on, then restore it.
	CPoint mousePosition;
};

struct MouseWheelEvent : MousePositionEvent
{
	enum Flags : uint32_t
	{
		// Bits combined in the flags field below.
		DirectionInvertedFromDevice = 1 << 0,
		PreciseDeltas = 1 << 1,
	};
	MouseWheelEvent () : MousePositionEvent (EventType::MouseWheel) {}

	double deltaX {0.};
	double deltaY {0.};
	uint32_t flags {0};
};

enum class VirtualKey : uint32_t
{
	None = 0,
	Back,
	Tab,
	Clear,
	Return,
	Pause,
	Escape,
	Space,
	Next,
	End,
	Home,
	Left,
	Up,
	Right,
	Down,
	PageUp,
	PageDown,
	Select,
	Print,
	Enter,
	Snapshot,
	Insert,
	Delete,
	Help,
	NumPad0,
	NumPad1,
	NumPad2,
	NumPad3,
	NumPad4,
	NumPad5,
	NumPad6,
	NumPad7,
	NumPad8,
	NumPad9,
	Multiply,
	Add,
	Separator,
	Subtract,
	Decimal,
	Divide,
	F1,
	F2,
	F3,
	F4,
	F5,
	F6,
	F7,
	F8,
	F9,
	F10,
	F11,
	F12,
	NumLock,
	Scroll,
	ShiftModifier,
	ControlModifier,
	AltModifier,
	Equals,
};

struct KeyboardEvent : ModifierEvent
{
	// KeyDown unless told otherwise; releases pass KeyUp.
	explicit KeyboardEvent (EventType t = EventType::KeyDown) : ModifierEvent (t) {}

	/** The character in UTF-32, 0 for a virtual key. */
	char32_t character {0};
	VirtualKey virt {VirtualKey::None};
	bool isRepeat {false};
};

} // namespace VSTGUI
