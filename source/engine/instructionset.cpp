/*
 * Chooses which kernel table runs the engine's per-sample arithmetic, and sends the four-lane tanh
 * and saturate through it. The CPU is probed only once, on the first call to bestInstructionSet,
 * and availability follows from that one result.
 */
#include "instructionset.h"

#include "eqkernel.h"

namespace Ardel {

namespace {

InstructionSet detectBest ()
{
	__builtin_cpu_init ();
	return __builtin_cpu_supports ("avx2") ? InstructionSet::kAvx2 : InstructionSet::kSse2;
}

} // namespace

const Kernels& kernelsFor (InstructionSet set)
{
	return set == InstructionSet::kAvx2 ? kAvx2Kernels : kSse2Kernels;
}

bool isAvailable (InstructionSet set)
{
	// SSE2 always counts as available; AVX2 only when that single detection found it.
	return set == InstructionSet::kSse2 || bestInstructionSet () == InstructionSet::kAvx2;
}

InstructionSet bestInstructionSet ()
{
	static const InstructionSet best = detectBest ();
	return best;
}

void tanh4 (InstructionSet set, const float* in, float* out)
{
	kernelsFor (set).tanh4 (in, out);
}

void saturate4 (InstructionSet set, const float* in, float* out)
{
	kernelsFor (set).saturate4 (in, out);
}

} // namespace Ardel
