/*
 * Answers a screen reader's queries about the month grid through IAccessible. AnswerGetObject
 * builds a GridAccessible for each WM_GETOBJECT request on the client object and hands it over
 * with LresultFromObject. The object holds a reference to the MonthGrid and asks it for the
 * current cell, cell names, cell rectangles and hit tests on every query, so nothing it reports is
 * cached. Cells are addressed by child ids numbered row by row from 1, while CHILDID_SELF stands
 * for the grid as a whole. The system's standard window object of the grid serves as its parent.
 */
#include "win32/GridAccessible.h"

#include <oleacc.h>

#include <string>

#include "win32/MonthGrid.h"

namespace vesk::win32 {
namespace {

// The number of child ids: every cell, header row included, has one.
constexpr LONG kCells = kCalendarColCount * kCalendarRowCount;

// Child ids 1 to 49, row by row.
bool CellOf(const VARIANT& child, int& col, int& row) {
    // Ids outside 1 to kCells, or of another variant type, are not cells. Id 1 gives column 0, row
    // 0; id kCalendarColCount + 2 gives column 1, row 1.
    if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > kCells) return false;
    col = (child.lVal - 1) % kCalendarColCount;
    row = (child.lVal - 1) / kCalendarColCount;
    return true;
}

// Only a VT_I4 CHILDID_SELF means the grid itself; CellOf rejects that id because it is below 1.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

class GridAccessible : public IAccessible {
  public:
    explicit GridAccessible(MonthGrid& grid) : grid_(grid) {
        // The grid window's standard accessible object is kept only to answer get_accParent, which
        // reports no parent while window_ is null.
        CreateStdAccessibleObject(grid.Window(), OBJID_WINDOW, IID_IAccessible,
                                  reinterpret_cast<void**>(&window_));
    }
    virtual ~GridAccessible() {
        if (window_) window_->Release();
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        // Each interface asked for here is this same object, because IAccessible derives from
        // IDispatch and IUnknown. Each success adds the reference that the caller will release.
        if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&refs_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        // The object deletes itself when the count reaches zero, so nothing may touch its members
        // after that.
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: not offered.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    // No type information is offered, so clients reach the grid only through the IAccessible
    // methods.
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        *parent = nullptr;
        if (window_ == nullptr) return S_FALSE;
        // The parent is the grid's standard window object, handed out as IDispatch with its own
        // reference.
        return window_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        *count = kCells;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** child) override {
        *child = nullptr;  // the cells are simple elements of the grid
        // S_FALSE with no object tells the client to address each cell by child id on this object.
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        int col = 0, row = 0;
        *name = nullptr;
        std::wstring text;
        // The grid itself takes the name of its current cell. Any id that is neither the grid nor
        // a cell is rejected.
        if (IsSelf(child))
            text = grid_.CellName(grid_.CurrentCol(), grid_.CurrentRow());
        else if (CellOf(child, col, row))
            text = grid_.CellName(col, row);
        else
            return E_INVALIDARG;
        *name = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override {
        *value = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* text) override {
        *text = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        int col = 0, row = 0;
        role->vt = VT_I4;
        if (IsSelf(child)) {
            role->lVal = ROLE_SYSTEM_TABLE;
        } else if (CellOf(child, col, row)) {
            // Row 0 holds the weekday headers, so its cells are column headers.
            role->lVal = row == 0 ? ROLE_SYSTEM_COLUMNHEADER : ROLE_SYSTEM_CELL;
        } else {
            role->vt = VT_EMPTY;
            return E_INVALIDARG;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        int col = 0, row = 0;
        state->vt = VT_I4;
        // The grid on the calendar page is disabled: it only displays.
        state->lVal = IsWindowEnabled(grid_.Window()) ? 0 : STATE_SYSTEM_UNAVAILABLE;
        // The grid itself gets only the enabled or unavailable state. Cells also get read-only
        // and, for the current cell, selected.
        if (IsSelf(child)) return S_OK;
        if (!CellOf(child, col, row)) {
            state->vt = VT_EMPTY;
            return E_INVALIDARG;
        }
        state->lVal |= STATE_SYSTEM_READONLY;
        // A header cell is never marked selected, even when the current position falls in row 0.
        if (row > 0 && col == grid_.CurrentCol() && row == grid_.CurrentRow())
            state->lVal |= STATE_SYSTEM_SELECTED;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override {
        *help = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        *file = nullptr;
        *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* keys) override {
        *keys = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        focus->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        selection->vt = VT_I4;
        // This is the inverse of CellOf: row 1, column 2 gives id kCalendarColCount + 3.
        selection->lVal = grid_.CurrentRow() * kCalendarColCount + grid_.CurrentCol() + 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* action) override {
        *action = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        int col = 0, row = 0;
        RECT place{};
        if (IsSelf(child)) {
            GetClientRect(grid_.Window(), &place);
        } else if (CellOf(child, col, row)) {
            place = grid_.CellRect(col, row);
        } else {
            return E_INVALIDARG;
        }
        // A RECT is two POINTs, so mapping 2 points moves both corners from the grid's client area
        // to the screen. Both the grid and each cell are therefore reported in screen coordinates.
        MapWindowPoints(grid_.Window(), nullptr, reinterpret_cast<POINT*>(&place), 2);
        *left = place.left;
        *top = place.top;
        *width = place.right - place.left;
        *height = place.bottom - place.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG, VARIANT, VARIANT* end) override {
        end->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        POINT point{x, y};
        // Hit tests arrive in screen coordinates, but CellAt works in the grid's client area.
        ScreenToClient(grid_.Window(), &point);
        int col = 0, row = 0;
        child->vt = VT_I4;
        // A point that falls on no cell answers CHILDID_SELF, the grid itself.
        child->lVal =
            grid_.CellAt(point, col, row) ? row * kCalendarColCount + col + 1 : CHILDID_SELF;
        return S_OK;
    }
    // Neither the grid nor its cells have a default action.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  private:
    MonthGrid& grid_;
    IAccessible* window_ = nullptr;
    // The count starts at 1 because the creator holds the first reference.
    LONG refs_ = 1;
};

}  // namespace

IAccessible* MakeGridAccessible(MonthGrid& grid) { return new GridAccessible(grid); }

LRESULT AnswerGetObject(MonthGrid& grid, WPARAM wparam, LPARAM lparam) {
    // Other object ids return 0, which leaves the request to the system's default handling.
    if (static_cast<LONG>(lparam) != OBJID_CLIENT) return 0;
    IAccessible* accessible = MakeGridAccessible(grid);
    const LRESULT answer = LresultFromObject(IID_IAccessible, wparam, accessible);
    // LresultFromObject keeps its own reference for the client, so the creating reference is
    // dropped here. The object then lives as long as the client holds it.
    accessible->Release();
    return answer;
}

}  // namespace vesk::win32
