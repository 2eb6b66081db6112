/*
 * A data grid over a table: column headers that sort, pages of rows fetched
 * from the server, a search box and columns that can be hidden.
 *   var grid = $('table#report').bvnGrid({url: '?bvn_adminpage=recs', columns: [{name: 'email', display: 'email'}]});
 * Each fetch is a GET of the url with page, rp (rows per page), sortname,
 * sortorder ("asc" or "desc") and query (the search text); the answer is
 * {page, total, rows: [{id, cell: [texts in column order], files}], notice}
 * (the notice, where there is one, shows above the table). Every
 * text of the answer is set as text, never as markup. A row's files
 * ([{column, name, title, thumb}], sent to the logged-in owner only) turn
 * their cells into links to the files (fileUrl + name), one a line, with the
 * thumbnail (thumbUrl + name) where there is one; a double click on a row opens its
 * first file. $(table).data('bvnGrid') is the grid: reload(),
 * setColumnHidden(name, hidden), hiddenColumns().
 */
(function ($) {
    'use strict';

    function Grid(table, options) {
        var o = $.extend({url: '', columns: [], rp: 15, rpOptions: [10, 15, 25, 50, 100], sortname: '',
                          sortorder: 'desc', hidden: [], onChange: null, label: 'Table',
                          fileUrl: '?bvn_adminpage=upload&bvn_name=', thumbUrl: '?bvn_adminpage=thumb&bvn_name='},
                         options);
        var self = this;
        var state = {page: 1, total: 0, query: '', sortname: o.sortname || (o.columns[0] || {}).name || '',
                     sortorder: o.sortorder, rp: o.rp};
        var hidden = {};
        $.each(o.hidden, function (i, name) { hidden[name] = true; });

        var $table = $(table).empty().addClass('bvn_grid_table');
        var $box = $('<div class="bvn_grid"></div>').insertBefore($table);
        // The scroll area takes the keyboard focus, so that a table wider
        // than the page can be scrolled without a mouse.
        $('<div class="bvn_grid_scroll" tabindex="0" role="region"></div>').attr('aria-label', o.label)
            .appendTo($box).append($table);
        var $tools = $('<div class="bvn_grid_tools"></div>').prependTo($box);
        // What the owner must know of the table (an upload column too short).
        var $notice = $('<div class="bvn_grid_notice" role="status"></div>').hide().insertAfter($tools);
        var $search = $('<input type="text" class="bvn_grid_search">').attr({placeholder: 'Search', 'aria-label': 'Search'});
        var $find = $('<button type="button" class="bvn_grid_find"></button>').text('Search');
        var $clear = $('<button type="button" class="bvn_grid_clear"></button>').text('Clear');
        $tools.append($search, $find, $clear);
        var $head = $('<thead></thead>').appendTo($table);
        var $body = $('<tbody></tbody>').appendTo($table);
        var $pager = $('<div class="bvn_grid_pager"></div>').appendTo($box);
        var $first = $('<button type="button" class="bvn_grid_first"></button>').text('\u00ab First');
        var $prev = $('<button type="button" class="bvn_grid_prev"></button>').text('\u2039 Prev');
        var $pageInfo = $('<span class="bvn_grid_page"></span>');
        var $next = $('<button type="button" class="bvn_grid_next"></button>').text('Next \u203a');
        var $last = $('<button type="button" class="bvn_grid_last"></button>').text('Last \u00bb');
        var $rp = $('<select class="bvn_grid_rp"></select>').attr('aria-label', 'Rows per page');
        $.each(o.rpOptions, function (i, n) {
            $('<option></option>').val(n).text(n + ' rows').prop('selected', n === state.rp).appendTo($rp);
        });
        var $status = $('<span class="bvn_grid_status"></span>');
        $pager.append($first, $prev, $pageInfo, $next, $last, $rp, $status);

        var $headRow = $('<tr></tr>').appendTo($head);
        $.each(o.columns, function (i, column) {
            $('<th></th>').attr('data-column', column.name).text(column.display || column.name)
                .on('click', function () { self.sortBy(column.name); }).appendTo($headRow);
        });

        function lastPage() {
            return Math.max(1, Math.ceil(state.total / state.rp));
        }

        function showColumns() {
            $.each(o.columns, function (i, column) {
                $table.find('tr:not(.bvn_grid_empty):not(.bvn_grid_error) > :nth-child(' + (i + 1) + ')').toggle(!hidden[column.name]);
            });
        }

        function showHeader() {
            $headRow.children('th').each(function () {
                var name = $(this).attr('data-column');
                $(this).toggleClass('bvn_sorted_asc', name === state.sortname && state.sortorder === 'asc')
                    .toggleClass('bvn_sorted_desc', name === state.sortname && state.sortorder === 'desc');
            });
        }

        // The file cells of a row: each file its link, under the name the
        // visitor gave it, with its thumbnail where one was made.
        function showFiles(tr, files) {
            var filled = {};
            $.each($.isArray(files) ? files : [], function (i, file) {
                var td = tr.cells[parseInt(file && file.column, 10)];
                if (!td || typeof file.name !== 'string' || file.name === '')
                    return;
                if (!filled[file.column]) {
                    filled[file.column] = true;
                    td.textContent = '';
                    td.title = '';
                }
                var title = String(file.title || file.name);
                var link = document.createElement('a');
                link.className = 'bvn_grid_file';
                link.href = o.fileUrl + encodeURIComponent(file.name);
                link.title = title;
                if (file.thumb) {
                    var thumb = document.createElement('img');
                    thumb.className = 'bvn_grid_thumb';
                    thumb.src = o.thumbUrl + encodeURIComponent(file.name);
                    thumb.alt = title;
                    link.appendChild(thumb);
                }
                // Each name is isolated: a right-to-left name does not run
                // into its neighbours.
                var text = document.createElement('bdi');
                text.textContent = title;
                link.appendChild(text);
                if (td.childNodes.length)
                    td.appendChild(document.createElement('br'));
                td.appendChild(link);
                td.title = td.title ? td.title + '\n' + title : title;
            });
        }

        function showRows(answer) {
            state.total = parseInt(answer.total, 10) || 0;
            state.page = parseInt(answer.page, 10) || 1;
            $notice.text(answer.notice ? String(answer.notice) : '').toggle(!!answer.notice);
            $body.empty();
            $.each(answer.rows || [], function (i, row) {
                var tr = document.createElement('tr');
                tr.setAttribute('data-id', String(row.id));
                $.each(row.cell || [], function (j, text) {
                    var td = document.createElement('td');
                    td.textContent = String(text);
                    // Each cell (isolated, as table cells are) takes its
                    // direction from its own text: a visitor's marks act
                    // only inside it.
                    td.dir = 'auto';
                    // Long cells are cut on the page; the whole text shows on hover.
                    td.title = String(text);
                    tr.appendChild(td);
                });
                showFiles(tr, row.files);
                $body[0].appendChild(tr);
            });
            if (!answer.rows || !answer.rows.length)
                $('<tr class="bvn_grid_empty"></tr>').append($('<td></td>').attr('colspan', o.columns.length)
                    .text('No items')).appendTo($body);
            var from = state.total ? (state.page - 1) * state.rp + 1 : 0;
            var to = Math.min(state.total, state.page * state.rp);
            $pageInfo.text('Page ' + state.page + ' of ' + lastPage());
            $status.text(state.total ? 'Displaying ' + from + ' to ' + to + ' of ' + state.total + ' items' : 'No items');
            $first.prop('disabled', state.page <= 1);
            $prev.prop('disabled', state.page <= 1);
            $next.prop('disabled', state.page >= lastPage());
            $last.prop('disabled', state.page >= lastPage());
            showHeader();
            showColumns();
        }

        this.reload = function () {
            $box.addClass('bvn_grid_loading');
            return $.ajax({url: o.url, dataType: 'json', cache: false,
                           data: {page: state.page, rp: state.rp, sortname: state.sortname,
                                  sortorder: state.sortorder, query: state.query}})
                .done(showRows)
                .fail(function (request) {
                    var answer = request.responseJSON || {};
                    $body.empty();
                    $('<tr class="bvn_grid_error"></tr>').append($('<td></td>').attr('colspan', o.columns.length)
                        .text(answer.error || 'The rows could not be loaded.')).appendTo($body);
                })
                .always(function () { $box.removeClass('bvn_grid_loading'); });
        };

        this.goTo = function (page) {
            state.page = Math.min(Math.max(1, page), lastPage());
            return self.reload();
        };

        this.sortBy = function (name) {
            state.sortorder = state.sortname === name && state.sortorder === 'asc' ? 'desc' : 'asc';
            state.sortname = name;
            state.page = 1;
            return self.reload();
        };

        this.search = function (text) {
            state.query = String(text);
            state.page = 1;
            return self.reload();
        };

        this.setColumnHidden = function (name, hide) {
            hidden[name] = !!hide;
            showColumns();
            if (o.onChange)
                o.onChange(self);
        };

        this.hiddenColumns = function () {
            var names = [];
            $.each(o.columns, function (i, column) {
                if (hidden[column.name])
                    names.push(column.name);
            });
            return names;
        };

        $body.on('dblclick', 'tr', function (e) {
            var link = $(this).find('a.bvn_grid_file')[0];
            if (!link || $(e.target).closest('a').length)
                return;
            link.click();
        });
        $first.on('click', function () { self.goTo(1); });
        $prev.on('click', function () { self.goTo(state.page - 1); });
        $next.on('click', function () { self.goTo(state.page + 1); });
        $last.on('click', function () { self.goTo(lastPage()); });
        $rp.on('change', function () {
            state.rp = parseInt($rp.val(), 10) || o.rp;
            self.goTo(1);
        });
        $find.on('click', function () { self.search($search.val()); });
        $clear.on('click', function () {
            $search.val('');
            self.search('');
        });
        $search.on('keydown', function (e) {
            if (e.key === 'Enter' || e.keyCode === 13) {
                e.preventDefault();
                self.search($search.val());
            }
        });
        showHeader();
    }

    $.fn.bvnGrid = function (options) {
        var grid = null;
        this.each(function () {
            grid = new Grid(this, options);
            $(this).data('bvnGrid', grid);
            grid.reload();
        });
        return grid;
    };
})(jQuery);
