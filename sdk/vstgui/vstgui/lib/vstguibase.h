// Stands in for VSTGUI's vstguibase.h: basic types, CBaseObject and SharedPointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

// As in VSTGUI: 1 keeps the API that newer versions only carry as deprecated (the knob's
// "height-of-one-image" and "sub-pixmaps" among it); 0 builds without it.
#ifndef VSTGUI_ENABLE_DEPRECATED_METHODS
#define VSTGUI_ENABLE_DEPRECATED_METHODS 1
#endif

namespace VSTGUI {

using CCoord = double;
using UTF8StringPtr = const char*;
using UTF8StringBuffer = char*;
using IdStringPtr = const char*;

//------------------------------------------------------------------------
/** Reference-counted base of every view, bitmap, font and context. A new object
    holds one reference; forget() drops one and deletes at zero. */
class CBaseObject
{
public:
	CBaseObject () = default;
	CBaseObject (const CBaseObject&) noexcept {}
	CBaseObject& operator= (const CBaseObject&) noexcept { return *this; }
	virtual ~CBaseObject () noexcept = default;

	virtual void remember () { ++nbReference; }
	virtual void forget ()
	{
		if (--nbReference == 0)
		{
			beforeDelete ();
			delete this;
		}
	}
	int32_t getNbReference () const { return nbReference; }

	/** A copy of the object with one reference, or nullptr when it cannot be copied. */
	virtual CBaseObject* newCopy () const { return nullptr; }

protected:
	virtual void beforeDelete () {}

private:
	int32_t nbReference {1};
};

//------------------------------------------------------------------------
template <class I>
class SharedPointer
{
public:
	SharedPointer () noexcept = default;
	SharedPointer (I* p, bool remember = true) noexcept : ptr (p)
	{
		if (ptr && remember)
			ptr->remember ();
	}
	SharedPointer (const SharedPointer& o) noexcept : SharedPointer (o.ptr) {}
	SharedPointer (SharedPointer&& o) noexcept : ptr (o.ptr) { o.ptr = nullptr; }
	template <class T>
	SharedPointer (const SharedPointer<T>& o) noexcept : SharedPointer (o.get ())
	{
	}
	~SharedPointer () noexcept
	{
		if (ptr)
			ptr->forget ();
	}
	SharedPointer& operator= (I* p) noexcept
	{
		if (p != ptr)
		{
			if (p)
				p->remember ();
			if (ptr)
				ptr->forget ();
			ptr = p;
		}
		return *this;
	}
	SharedPointer& operator= (const SharedPointer& o) noexcept { return *this = o.ptr; }
	SharedPointer& operator= (SharedPointer&& o) noexcept
	{
		if (this != &o)
		{
			if (ptr)
				ptr->forget ();
			ptr = o.ptr;
			o.ptr = nullptr;
		}
		return *this;
	}

	I* get () const noexcept { return ptr; }
	I* operator-> () const noexcept { return ptr; }
	operator I* () const noexcept { return ptr; }
	bool operator== (const I* p) const noexcept { return ptr == p; }
	bool operator!= (const I* p) const noexcept { return ptr != p; }

	template <class T>
	T* cast () const
	{
		return dynamic_cast<T*> (ptr);
	}

private:
	I* ptr {nullptr};
};

/** Takes over a reference the caller already holds (a new object, for example). */
template <class I>
inline SharedPointer<I> owned (I* p) noexcept
{
	return SharedPointer<I> (p, false);
}

template <class I>
inline SharedPointer<I> shared (I* p) noexcept
{
	return SharedPointer<I> (p, true);
}

template <class I, typename... Args>
inline SharedPointer<I> makeOwned (Args&&... args)
{
	return SharedPointer<I> (new I (std::forward<Args> (args)...), false);
}

} // namespace VSTGUI
