/*
 * The submissions table of the administration page: the grid of
 * flexigrid.js over the processor's "recs" answers, and the "Fields to
 * Display:" selector that shows and hides its columns (the choice is kept in
 * the browser by jquery.zun.flexgridSave.js).
 *   $('table#form_report').submissionTable({url: '?bvn_adminpage=recs', fieldsel: 'form_report_fld_sel'});
 * The columns are those of the first answer. Column names are set as text.
 */
(function ($) {
    'use strict';

    $.fn.submissionTable = function (options) {
        var o = $.extend({url: '', fieldsel: '', rp: 15}, options);
        return this.each(function () {
            var table = this;
            var gridId = table.id || 'submissions';
            var selector = o.fieldsel ? document.getElementById(o.fieldsel) : null;
            var save = window.bvn_grid_save || {load: function () { return []; }, save: function () {}};

            $.ajax({url: o.url, data: {page: 1, rp: 1}, dataType: 'json', cache: false}).done(function (answer) {
                var names = Array.isArray(answer.columns) ? answer.columns.map(String) : [];
                var hidden = save.load(gridId).filter(function (name) { return $.inArray(name, names) >= 0; });
                var columns = names.map(function (name) { return {name: name, display: name}; });
                var grid = $(table).bvnGrid({url: o.url, columns: columns, rp: o.rp, sortname: names[0] || '',
                                             sortorder: 'desc', hidden: hidden, label: 'Submissions',
                                             onChange: function (g) { save.save(gridId, g.hiddenColumns()); }});
                if (!selector)
                    return;
                $(selector).empty();
                $.each(names, function (i, name) {
                    var option = document.createElement('option');
                    option.value = name;
                    option.text = name;
                    option.selected = $.inArray(name, hidden) < 0;
                    selector.appendChild(option);
                });
                $(selector).trigger('bvnrefresh').on('change', function () {
                    $.each(selector.options, function (i, option) {
                        grid.setColumnHidden(option.value, !option.selected);
                    });
                });
            }).fail(function (request) {
                var answer = request.responseJSON || {};
                $(table).empty().append($('<tr></tr>').append($('<td></td>')
                    .text(answer.error || 'The submissions could not be loaded.')));
            });
        });
    };
})(jQuery);
