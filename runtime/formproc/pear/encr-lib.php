<?php
// Placeholder for pear/encr-lib.php: the real processor library file is installed with the form runtime.
