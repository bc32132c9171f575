#pragma once

namespace Plumwise::CodeAnalysis {

// Tags for the kit's code analysis. They carry no behaviour: code names them in a using
// declaration or a comment beside what they mark, for readers and tools.

// A declaration the analysis creates a signature for.
struct CreateSignatureAttribute {};
// A declaration the analysis leaves out.
struct IgnoreSignatureAttribute {};
// A method or property whose logic must be kept as it is.
struct PreserveLogicAttribute {};
// State that a pooled object resets when it goes back to its pool.
struct PoolResettableMemberAttribute {};
// An operation that prepares a pooled object for reuse.
struct PoolResettableMethodAttribute {};
// State that a pooled object disposes of when it goes back to its pool.
struct PoolDisposableMemberAttribute {};

}  // namespace Plumwise::CodeAnalysis
