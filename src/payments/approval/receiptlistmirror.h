#pragma once

namespace orv::app {
class SpreadModel;
}

namespace orv::payments {

// The payment list's copy of its receipt ledger list: `copy` is emptied,
// then, when `source` has rows, gets as many rows and every cell's text; each
// row whose column 15 reads "승인완료" is painted light yellow across all its
// columns.
void IpReceiptListMirror(const orv::app::SpreadModel &source, orv::app::SpreadModel &copy);

} // namespace orv::payments
