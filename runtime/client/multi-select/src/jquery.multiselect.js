/*
 * A select of several choices shown as a button that opens a list of check
 * boxes, one per option, with "Check all" and "Uncheck all".
 *   $('#fields').multiselect();
 * Checking a box selects its option and signals "change" on the select. A
 * select whose options change afterwards is read again on the event
 * "bvnrefresh". Option texts are set as text.
 */
(function ($) {
    'use strict';

    function MultiSelect(select) {
        var $select = $(select).hide();
        var $widget = $('<div class="bvn_ms"></div>').insertAfter($select);
        var $button = $('<button type="button" class="bvn_ms_button"></button>').appendTo($widget);
        var $panel = $('<div class="bvn_ms_panel"></div>').hide().appendTo($widget);
        var $all = $('<a href="#" class="bvn_ms_all"></a>').text('Check all');
        var $none = $('<a href="#" class="bvn_ms_none"></a>').text('Uncheck all');
        $('<div class="bvn_ms_links"></div>').append($all, ' ', $none).appendTo($panel);
        var $list = $('<ul class="bvn_ms_list"></ul>').appendTo($panel);

        function caption() {
            var chosen = $.grep(select.options, function (option) { return option.selected; }).length;
            $button.text(chosen + ' of ' + select.options.length + ' selected');
        }

        function build() {
            $list.empty();
            $.each(select.options, function (i, option) {
                var box = document.createElement('input');
                box.type = 'checkbox';
                box.value = option.value;
                box.checked = option.selected;
                $(box).on('change', function () {
                    option.selected = box.checked;
                    caption();
                    $select.trigger('change');
                });
                var label = document.createElement('label');
                label.appendChild(box);
                label.appendChild(document.createTextNode(option.text));
                $('<li></li>').append(label).appendTo($list);
            });
            caption();
        }

        function setAll(on) {
            $.each(select.options, function (i, option) { option.selected = on; });
            build();
            $select.trigger('change');
        }

        $button.on('click', function () { $panel.toggle(); });
        $all.on('click', function (e) { e.preventDefault(); setAll(true); });
        $none.on('click', function (e) { e.preventDefault(); setAll(false); });
        $(document).on('click', function (e) {
            if (!$.contains($widget[0], e.target))
                $panel.hide();
        });
        $select.on('bvnrefresh', build);
        build();
    }

    $.fn.multiselect = function () {
        return this.each(function () {
            if (!$(this).data('bvnMultiSelect'))
                $(this).data('bvnMultiSelect', new MultiSelect(this));
        });
    };
})(jQuery);
