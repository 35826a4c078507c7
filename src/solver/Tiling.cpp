/*
 * Turns a tiling request into an exact-cover instance and its answer back into board pieces. The
 * constructor lists each way a shape orientation fits inside the targets and stores it twice under
 * one index: as a row of the cover and as an entry in placements_. Solve runs the cell-mask search
 * if one was made, otherwise the cover's own search, and maps the chosen rows back through
 * Placement. ToDimacs writes the same rows as clauses for an outside SAT solver.
 */
#include "solver/Tiling.h"

#include <algorithm>

namespace tessera::solver {

namespace {

// Column of each target cell over the targets' bounding box; −1 elsewhere.
class CellIndex {
  public:
    // Without targets index_ stays empty, which Find tests first, so every lookup then gives -1.
    explicit CellIndex(const std::vector<Cell>& targets) {
        if (targets.empty()) {
            return;
        }
        minCol_ = maxCol_ = targets.front().col;
        minRow_ = maxRow_ = targets.front().row;
        for (const Cell c : targets) {
            minCol_ = std::min(minCol_, c.col);
            maxCol_ = std::max(maxCol_, c.col);
            minRow_ = std::min(minRow_, c.row);
            maxRow_ = std::max(maxRow_, c.row);
        }
        cols_ = maxCol_ - minCol_ + 1;
        index_.assign(static_cast<std::size_t>(cols_) * (maxRow_ - minRow_ + 1), -1);
        for (std::size_t i = 0; i < targets.size(); ++i) {
            int& slot = index_[Slot(targets[i])];
            // A repeated target keeps its first index, so lookups never return the later one.
            if (slot < 0) {
                slot = static_cast<int>(i);
            }
        }
    }

    int Find(Cell c) const {
        if (index_.empty() || c.col < minCol_ || c.col > maxCol_ || c.row < minRow_ ||
            c.row > maxRow_) {
            return -1;
        }
        return index_[Slot(c)];
    }

  private:
    // Needs a cell inside the bounding box. For columns 2..4 and rows 1..2, cell (3, 2) goes to
    // slot (2 - 1) * 3 + (3 - 2) = 4.
    std::size_t Slot(Cell c) const {
        return static_cast<std::size_t>(c.row - minRow_) * cols_ + (c.col - minCol_);
    }

    int minCol_ = 0, maxCol_ = -1, minRow_ = 0, maxRow_ = -1, cols_ = 0;
    std::vector<int> index_;
};

}  // namespace

// Angles are tried in rising order, so of equal orientations the smallest angle is kept and angle
// 0 is always first. A shape that looks the same after a half turn keeps just 0 and 90.
std::vector<std::pair<int, ShapeData>> Orientations(const ShapeData& shape) {
    std::vector<std::pair<int, ShapeData>> out;
    for (const int angle : {0, 90, 180, 270}) {
        ShapeData turned = TurnClockwise(shape, StartingTurnSteps(angle));
        const bool repeated =
            std::any_of(out.begin(), out.end(), [&](const auto& o) { return o.second == turned; });
        if (!repeated) {
            out.emplace_back(angle, std::move(turned));
        }
    }
    return out;
}

TilingInstance::TilingInstance(const TilingRequest& request)
    : request_(request), cover_(static_cast<int>(request.targets.size())) {
    const CellIndex column(request.targets);
    for (std::size_t s = 0; s < request.shapes.size(); ++s) {
        // The group is the shape, not the orientation, so all turns of a shape draw on one budget.
        cover_.SetGroupBudget(static_cast<int>(s), request.shapes[s].maxCount);
        auto turns = Orientations(request.shapes[s].shape);
        // Relies on angle 0 being the first entry of Orientations.
        if (!request.allowTurns) {
            turns.resize(std::min<std::size_t>(turns.size(), 1));
        }
        for (auto& [angle, turned] : turns) {
            std::vector<Cell> cells = CellElements(turned);
            // An orientation without cells is dropped, since the placement loop below reads
            // cells.front().
            if (!cells.empty()) {
                orientations_.push_back(
                    {static_cast<int>(s), angle, std::move(turned), std::move(cells)});
            }
        }
    }
    std::vector<int> columns;
    for (std::size_t o = 0; o < orientations_.size(); ++o) {
        const std::vector<Cell>& cells = orientations_[o].cells;
        // Anchoring the first cell on each target gives every placement exactly once.
        for (const Cell target : request.targets) {
            // With a first cell of (1, 0), target (3, 2) puts the lower-left corner at (2, 2).
            // That corner need not be a target itself, as the bounding box may have gaps.
            const Cell lowerLeft{target.col - cells.front().col, target.row - cells.front().row};
            columns.clear();
            for (const Cell c : cells) {
                const int index = column.Find({lowerLeft.col + c.col, lowerLeft.row + c.row});
                // Stopping early leaves columns shorter than cells, and the size test below then
                // rejects the placement.
                if (index < 0) {
                    break;
                }
                columns.push_back(index);
            }
            if (columns.size() == cells.size()) {
                // These two calls must stay paired: Placement looks up a cover row by the same
                // number in placements_.
                cover_.AddRow(columns, orientations_[o].shapeIndex);
                placements_.push_back({static_cast<int>(o), lowerLeft});
            }
        }
    }
    if (request.search == TilingSearch::FirstOpenCell) {
        masks_ = CellMaskSearch::Make(request.targets, cover_, request.seed);
    }
    // Reached both when dancing links were asked for and when no mask search could be made for
    // this board.
    if (!masks_) {
        cover_.Prepare(request.seed);
    }
}

// row must be an index below PlacementCount(), as the searches return them; it is not checked.
TiledPiece TilingInstance::Placement(int row) const {
    const PlacementData& p = placements_[row];
    const Orientation& o = orientations_[p.orientation];
    TiledPiece piece{
        o.shapeIndex, request_.shapes[o.shapeIndex].tileNum, o.angle, o.turned, p.lowerLeft, {}};
    for (const Cell c : o.cells) {
        piece.cells.push_back({p.lowerLeft.col + c.col, p.lowerLeft.row + c.row});
    }
    return piece;
}

// The mask search got its seed when it was made, while the cover takes it here. With no rows
// returned, the pieces stay empty and the status tells why.
TilingResult TilingInstance::Solve() const {
    const ExactCoverResult solved =
        masks_ ? masks_->Solve(request_.blockCount, request_.nodeLimit)
               : cover_.Solve({request_.blockCount, request_.nodeLimit, request_.seed});
    TilingResult result;
    result.status = solved.status;
    result.nodes = solved.nodes;
    for (const int row : solved.rows) {
        result.pieces.push_back(Placement(row));
    }
    return result;
}

CountResult TilingInstance::Count(std::uint64_t limit) const {
    return cover_.Count({request_.blockCount, request_.nodeLimit, request_.seed}, limit);
}

namespace {

// A negative literal means "not chosen", and 0 ends the clause: {-3, 5} is written as "-3 5 0".
void AddClause(std::string& out, std::initializer_list<int> literals) {
    for (const int l : literals) {
        out += std::to_string(l);
        out += ' ';
    }
    out += "0\n";
}

}  // namespace

std::string TilingInstance::ToDimacs(AtMostOnce encoding) const {
    std::vector<std::vector<int>> byCell(cover_.ColumnCount());
    for (int r = 0; r < cover_.RowCount(); ++r) {
        for (const int c : cover_.Row(r)) {
            // Variables are numbered from 1, because 0 is the end mark in DIMACS.
            byCell[c].push_back(r + 1);
        }
    }
    // Collected apart from the header, which must come first but needs the final counts of
    // variables and clauses.
    std::string body;
    std::size_t clauses = 0;
    int variables = cover_.RowCount();
    for (const auto& vars : byCell) {
        // The "at least once" clause. A cell with no placement gets an empty clause, which rightly
        // makes the whole formula unsatisfiable.
        for (const int v : vars) {
            body += std::to_string(v);
            body += ' ';
        }
        body += "0\n";
        ++clauses;
        const std::size_t n = vars.size();
        if (n < 2) {
            continue;
        }
        if (encoding == AtMostOnce::Pairwise) {
            for (std::size_t a = 0; a < n; ++a) {
                for (std::size_t b = a + 1; b < n; ++b) {
                    AddClause(body, {-vars[a], -vars[b]});
                    ++clauses;
                }
            }
            continue;
        }
        // s_i: one of the first i placements is chosen (Sinz's sequential counter).
        const int first = variables + 1;
        // Helper variables are numbered after all the placements and after those of earlier cells,
        // so no two cells share one.
        variables += static_cast<int>(n) - 1;
        const auto s = [first](std::size_t i) { return first + static_cast<int>(i); };
        AddClause(body, {-vars[0], s(0)});
        // For each middle placement: choosing it sets its helper, a set helper passes on to the
        // next, and a helper already set forbids choosing it.
        for (std::size_t i = 1; i + 1 < n; ++i) {
            AddClause(body, {-vars[i], s(i)});
            AddClause(body, {-s(i - 1), s(i)});
            AddClause(body, {-vars[i], -s(i - 1)});
        }
        AddClause(body, {-vars[n - 1], -s(n - 2)});
        // One clause before the loop, three for each of the n - 2 middle placements and one after:
        // 4 placements give 1 + 6 + 1 = 8. This must match the AddClause calls, as the header
        // states the total.
        clauses += 3 * n - 4;
    }
    return "p cnf " + std::to_string(variables) + " " + std::to_string(clauses) + "\n" + body;
}

TilingResult SolveTiling(const TilingRequest& request) {
    return TilingInstance(request).Solve();
}

CountResult CountTilings(const TilingRequest& request, std::uint64_t limit) {
    return TilingInstance(request).Count(limit);
}

}  // namespace tessera::solver
