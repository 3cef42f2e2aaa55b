// Stands in for VSTGUI's CResourceDescription: a resource named by file name or number.
#pragma once

#include "vstguibase.h"
#include <string>

namespace VSTGUI {

class CResourceDescription
{
public:
	enum Type : uint32_t
	{
		kIntegerType,
		kStringType,
		kUnknownType
	};

	CResourceDescription () = default;
	CResourceDescription (int32_t resourceId) : type (kIntegerType), id (resourceId) {}
	CResourceDescription (UTF8StringPtr resourceName)
	: type (resourceName ? kStringType : kUnknownType), name (resourceName ? resourceName : "")
	{
	}
	CResourceDescription (const std::string& resourceName) : type (kStringType), name (resourceName) {}

	Type type {kUnknownType};
	int32_t id {0};
	std::string name;
};

} // namespace VSTGUI
