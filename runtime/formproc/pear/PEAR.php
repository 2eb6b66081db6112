<?php
// Placeholder for pear/PEAR.php: the real processor library file is installed with the form runtime.
