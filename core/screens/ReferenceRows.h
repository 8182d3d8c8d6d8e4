#pragma once
// The rows of a reference list as they are stored: one typed row behind each
// list row, and the row an edit opened. The list is a view of the typed rows:
// every change of its rows goes through them (a fill, a row stored, added or
// removed, the list emptied), so that the two never go apart and nothing is
// read back from the list's cell text. The edit keeps the row it opened (its
// key and its values) whatever the list's cursor does meanwhile and saves
// into it; after the save the list row shows what the database then holds,
// read back by key, not what was sent. A list refilled while the edit is
// open finds the row again by its key.
//
// A row type gives `static Row read(const qvx::ResultSet &rs, int i)` and
// `bool sameKey(const Row &other) const`.
//
//   ReferenceRows<AccountRow> accounts{Columns()};  accounts.attach(grid);
//   accounts.fill(rs);   (or, on a list frame, d.search.fillRows = accounts' fill)
//   accounts.open(grid->Row());  ...  update ... where key of *accounts.opened()
//   accounts.showStored(ReadStoredRow(context, selectByNewKey));

#include "core/ListColumns.h"
#include "core/screens/ListGrid.h"
#include "core/screens/ScreenContext.h"
#include "platform/ResultSet.h"
#include "platform/TListGrid.h"

#include <QString>
#include <QVector>

#include <algorithm>
#include <optional>

// Writes list row `gridRow` from record `i` of `rs` in the form of the column
// table; a running-number column takes the list row's number.
void WriteListRow(TListGrid *grid, const ListColumns &columns, const qvx::ResultSet &rs, int i, int gridRow);

// The row as stored, read by `sql` (a select by the row's key); an empty
// result when it is gone or the read failed (the statement is logged then).
qvx::ResultSet ReadStoredRow(const ScreenContext &context, const QString &sql);

template <class Row>
class ReferenceRows
{
public:
    explicit ReferenceRows(const ListColumns &columns) : m_columns(columns) {}
    // The list that shows the rows.
    void attach(TListGrid *grid) { m_grid = grid; }

    // The list shows every record of `rs`, in order, each a typed row.
    // Returns the rows listed.
    int fill(const qvx::ResultSet &rs, const ListFillOptions &options = {})
    {
        forget();
        const int listed = FillList(m_grid, m_columns, rs, options);
        m_rows.reserve(rs.recordCount());
        for (int i = 0; i < rs.recordCount(); ++i)
            m_rows.append(Row::read(rs, i));
        return listed;
    }
    // The list emptied: its header and one empty row.
    void clear()
    {
        ClearGridRows(m_grid, int(m_columns.size()) - 1);
        forget();
    }
    // The typed rows forgotten where the list was emptied by its frame.
    void forget()
    {
        m_rows.clear();
        m_openedAt = -1;
    }

    // The stored row behind list row `gridRow`; none for the empty row.
    const Row *at(int gridRow) const
    {
        return gridRow >= 1 && gridRow <= m_rows.size() ? &m_rows[gridRow - 1] : nullptr;
    }
    // Whether a listed row satisfies `test`.
    template <class Test> bool any(Test test) const { return std::any_of(m_rows.cbegin(), m_rows.cend(), test); }

    // An edit opens list row `gridRow`; false when no stored row is behind it.
    bool open(int gridRow)
    {
        const Row *row = at(gridRow);
        if (!row)
            return false;
        m_opened = *row;
        m_openedAt = gridRow;
        return true;
    }
    // The row the open edit saves into; none when no edit is open.
    const Row *opened() const { return m_opened ? &*m_opened : nullptr; }
    void closeEdit()
    {
        m_opened.reset();
        m_openedAt = -1;
    }

    // After the opened row was saved: its list row takes the first record of
    // `stored`, wherever the cursor went. Nothing changes without a record or
    // when the list no longer holds the row.
    void showStored(const qvx::ResultSet &stored)
    {
        if (!m_opened || stored.isEmpty())
            return;
        int place = m_openedAt;
        if (place < 1) {
            for (int r = 0; r < m_rows.size() && place < 1; ++r)
                if (m_rows[r].sameKey(*m_opened))
                    place = r + 1;
        }
        if (place < 1)
            return;
        WriteListRow(m_grid, m_columns, stored, 0, place);
        m_rows[place - 1] = Row::read(stored, 0);
    }

    // After an insert: the first record of `stored` appended to the list
    // (row 1 of an empty list). Returns the list row, 0 without a record.
    int appendStored(const qvx::ResultSet &stored)
    {
        if (stored.isEmpty())
            return 0;
        const int gridRow = int(m_rows.size()) + 1;
        if (gridRow >= m_grid->RowCount())
            m_grid->SetRowCount(gridRow + 1);
        WriteListRow(m_grid, m_columns, stored, 0, gridRow);
        m_rows.append(Row::read(stored, 0));
        return gridRow;
    }

    // List row `gridRow` leaves the list (the only one leaves an empty row);
    // the rows after it move up and are numbered again.
    void remove(int gridRow)
    {
        if (!at(gridRow))
            return;
        if (m_rows.size() == 1)
            m_grid->ClearBlock(0, 1, int(m_columns.size()) - 1, 1);
        else
            m_grid->DeleteRow(gridRow);
        m_rows.remove(gridRow - 1);
        if (m_openedAt == gridRow)
            m_openedAt = -1;
        else if (m_openedAt > gridRow)
            --m_openedAt;
        for (int c = 0; c < m_columns.size(); ++c)
            if (m_columns[c].format == CellFormat::RowNo)
                for (int r = gridRow; r <= m_rows.size(); ++r)
                    m_grid->SetCells(c, r, QString::number(r));
    }

    int count() const { return int(m_rows.size()); }

private:
    const ListColumns &m_columns;
    TListGrid *m_grid = nullptr;
    QVector<Row> m_rows;          // list row r at r - 1
    std::optional<Row> m_opened;
    int m_openedAt = -1;          // the opened row's list row; -1 once the list was refilled
};
